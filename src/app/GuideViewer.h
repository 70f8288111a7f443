#pragma once

#include <QString>
#include <QStringView>
#include <QWidget>
#include <functional>

class Prompts;
class QTextBrowser;
class QUrl;

// "Zelmora User Guide": the Markdown user guide with its pictures in a window of its own, beside
// the main window and not blocking it. The contents' links jump to their sections (every
// heading carries the anchor a Markdown site gives it), web links open in the desktop's browser.
// The window finds its browser by the object name "guideBrowser".
class GuideViewer : public QWidget {
    Q_OBJECT

public:
    // Shows the guide in the viewer of `owner`: the first time a new window, afterwards the same
    // one raised again. When `guideFile` is empty or cannot be read, says so through `prompts`
    // (with the places the guide was looked for) and returns nullptr.
    static GuideViewer* showGuide(QWidget* owner, const QString& guideFile, Prompts& prompts);

    explicit GuideViewer(QWidget* owner);

    // Loads the guide; false with the reason when the file cannot be read.
    bool load(const QString& guideFile, QString* error);
    const QString& guideFile() const { return m_file; }

    // How a link out of the guide is opened; by default in the desktop's browser.
    std::function<void(const QUrl&)> openExternal;

    // The anchor of a heading as Markdown sites make it: lower case, spaces as "-", every
    // character but letters, digits, "-" and "_" left out ("Dates and days" → "dates-and-days").
    static QString headingAnchor(QStringView heading);

private:
    void followLink(const QUrl& url);
    void addHeadingAnchors();
    void shadeCodeBlocks();
    void fitPictures();

    QTextBrowser* m_browser = nullptr;
    QString m_file;
};
