/*
 * Shows the Markdown user guide in a top-level window owned by another widget. showGuide reuses
 * the owner's viewer, found by object name, while it holds the same file, and otherwise builds and
 * loads a new one. load hands the text to a QTextBrowser and then edits the document it built:
 * anchors on headings, a shaded ground for code fences, smaller wide pictures. Clicked links
 * arrive at followLink, which scrolls within the guide or hands the link to openExternal.
 */
#include "app/GuideViewer.h"

#include "app/ShippedFiles.h"
#include "core/Prompts.h"

#include <QColor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Set by the constructor; showGuide searches only the owner's direct children for it.
const char* const ViewerName = "userGuide";

// Pictures wider than this are shown smaller, so that a screenshot fits beside the text.
constexpr int MaxPictureWidth = 900;

} // namespace

GuideViewer* GuideViewer::showGuide(QWidget* owner, const QString& guideFile, Prompts& prompts) {
    if (guideFile.isEmpty()) {
        prompts.warning(u"The user guide was not found. Zelmora looked for it here:\n\n"_s +
                        QDir::toNativeSeparators(shippedfiles::userGuidePlaces().join(u'\n')));
        return nullptr;
    }
    auto* viewer =
        owner->findChild<GuideViewer*>(QString::fromLatin1(ViewerName), Qt::FindDirectChildrenOnly);
    // The new viewer is loaded before the old one is deleted, so a guide that fails to load leaves
    // the existing window as it was.
    if (!viewer || viewer->guideFile() != guideFile) {
        auto fresh = std::make_unique<GuideViewer>(owner);
        QString error;
        if (!fresh->load(guideFile, &error)) {
            prompts.warning(u"The user guide cannot be shown: "_s + error);
            return nullptr;
        }
        // When no viewer existed this deletes a null pointer, which does nothing.
        delete viewer;
        viewer = fresh.release();
    }
    viewer->show();
    // Only the minimised bit is cleared, so a maximised viewer comes back maximised.
    viewer->setWindowState(viewer->windowState() & ~Qt::WindowMinimized);
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

GuideViewer::GuideViewer(QWidget* owner)
    : QWidget(owner, Qt::Window),
      openExternal([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    setObjectName(QString::fromLatin1(ViewerName));
    setWindowTitle(u"Zelmora User Guide"_s);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(u"guideBrowser"_s);
    // Links are followed here: within the guide, or out to the browser.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &GuideViewer::followLink);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(1000, 760);
}

bool GuideViewer::load(const QString& guideFile, QString* error) {
    QFile file(guideFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"\"%1\": %2"_s.arg(QDir::toNativeSeparators(guideFile), file.errorString());
        return false;
    }
    const QString markdown = QString::fromUtf8(file.readAll());
    const QString folder = QFileInfo(guideFile).absolutePath();
    // The pictures stand beside the guide and are named by their bare file names.
    m_browser->setSearchPaths({folder});
    // The trailing slash makes relative names resolve inside the guide's folder; without it
    // "pic.png" would resolve beside the folder instead.
    m_browser->document()->setBaseUrl(QUrl::fromLocalFile(folder + u'/'));
    m_browser->setMarkdown(markdown);
    // Some room around the text, as a printed page has.
    m_browser->document()->setDocumentMargin(18);
    // These passes walk the blocks that setMarkdown just built, so they must follow it; m_file is
    // set only after a successful load.
    addHeadingAnchors();
    shadeCodeBlocks();
    fitPictures();
    m_file = guideFile;
    return true;
}

QString GuideViewer::headingAnchor(QStringView heading) {
    QString anchor;
    // Example: "2. Dates & days" gives "2-dates--days", because the dot and the ampersand are
    // dropped while each blank still becomes "-".
    for (QChar c : heading.trimmed()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c.toLower();
        else if (c == u' ')
            anchor += u'-';
    }
    return anchor;
}

void GuideViewer::followLink(const QUrl& url) {
    // A link such as "#setup" has neither scheme nor path; it scrolls to that anchor, and one with
    // an empty fragment does nothing.
    if (url.scheme().isEmpty() && url.path().isEmpty()) {
        if (url.hasFragment())
            m_browser->scrollToAnchor(url.fragment());
        return;
    }
    openExternal(url);
}

// Markdown gives its headings no anchors in Qt's document: each gets the one the contents link
// to, numbered from "-1" on when a heading text comes again, as Markdown sites do.
void GuideViewer::addHeadingAnchors() {
    QTextDocument* document = m_browser->document();
    QSet<QString> taken;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A block's length counts its closing separator, so length 1 is an empty heading with
        // nothing to anchor.
        if (block.blockFormat().headingLevel() == 0 || block.length() <= 1)
            continue;
        const QString base = headingAnchor(block.text());
        QString anchor = base;
        // A second heading "Setup" gets "setup-1" and a third "setup-2"; each name taken is
        // remembered.
        for (int n = 1; taken.contains(anchor); ++n)
            anchor = base + u'-' + QString::number(n);
        taken.insert(anchor);
        QTextCursor cursor(block);
        // The selection ends before the block separator, covering exactly the heading's text.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({anchor});
        cursor.mergeCharFormat(format);
    }
}

// The example logs and commands stand on a pale ground, set in a little from the text, so that
// the eye finds them.
void GuideViewer::shadeCodeBlocks() {
    QTextDocument* document = m_browser->document();
    QTextBlockFormat code;
    code.setBackground(QColor(0xF2, 0xF2, 0xEE));
    code.setLeftMargin(12);
    code.setRightMargin(12);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Only blocks the Markdown reader marked as fenced code get the shading; indented code
        // without this property keeps its format.
        if (!block.blockFormat().hasProperty(QTextFormat::BlockCodeFence))
            continue;
        QTextCursor cursor(block);
        cursor.mergeBlockFormat(code);
    }
}

void GuideViewer::fitPictures() {
    QTextDocument* document = m_browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QVariant resource =
                m_browser->loadResource(QTextDocument::ImageResource, QUrl(format.name()));
            // The resource may come back as raw file bytes or as a decoded image, and both are
            // turned into a QImage.
            const QImage image = resource.typeId() == QMetaType::QByteArray
                                     ? QImage::fromData(resource.toByteArray())
                                     : resource.value<QImage>();
            if (image.isNull() || image.width() <= MaxPictureWidth)
                continue;
            format.setWidth(MaxPictureWidth);
            // Example: a 1800×1000 picture becomes 900 wide and 1000 × 900 / 1800 = 500 high,
            // keeping its proportions.
            format.setHeight(double(image.height()) * MaxPictureWidth / image.width());
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // The whole fragment takes the adjusted format, which keeps the picture's name and
            // changes only its size.
            cursor.setCharFormat(format);
        }
    }
}
