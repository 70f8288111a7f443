// Help → "User Guide": the command opens the guide in a window of its own with its pictures,
// asking twice raises the same window, the contents' links jump to their sections, web links go
// to the desktop's browser, and a guide that cannot be found or read is told with where it was
// looked for.

#include "WindowUnderTest.h"
#include "app/GuideViewer.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QMenuBar>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The guide in the source tree; the missing-guide test expects its native path to appear in the
// message.
const QString GuideFile = QStringLiteral(ZELMORA_SOURCE_DIR "/docs/guide.md");

// A link of the document: its target and where its text starts.
struct Link {
    QString href;
    // Document position of the first character of the link's fragment, used to aim a mouse click
    // at the link.
    int position = 0;
};

// Collects every fragment whose format is an anchor with a non-empty target; names that are only
// targets are skipped. A link whose text spans fragments of differing formats gives one entry per
// fragment.
QList<Link> linksOf(const QTextDocument& document) {
    QList<Link> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links << Link{format.anchorHref(), it.fragment().position()};
        }
    }
    return links;
}

// Gathers the anchor names that internal links may point to; the set merges duplicate names.
QSet<QString> anchorsOf(const QTextDocument& document) {
    QSet<QString> anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString& name : it.fragment().charFormat().anchorNames())
                anchors.insert(name);
        }
    }
    return anchors;
}

// Returns the first heading block whose whole text matches, or an invalid block when there is
// none.
QTextBlock headingNamed(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && block.text() == text)
            return block;
    }
    return {};
}

} // namespace

class GuideViewerTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init for each test, so a viewer left open by one test is gone in the next.
    std::unique_ptr<WindowUnderTest> fixture;

    QAction& guideCommand() { return *fixture->commands().userGuideAction; }
    // The viewer is looked up by object name among the main window's descendants, so it must be a
    // child of that window.
    QList<GuideViewer*> viewers() const {
        return fixture->window->findChildren<GuideViewer*>(u"userGuide"_s);
    }
    // Returns the viewer only when exactly one exists. None or several give nullptr, so a second
    // window opened by asking twice fails the test.
    GuideViewer* openGuide() {
        guideCommand().trigger();
        const QList<GuideViewer*> open = viewers();
        return open.size() == 1 ? open.front() : nullptr;
    }
    static QTextBrowser& browserOf(GuideViewer& viewer) {
        // The browser is looked up inside the viewer by its object name "guideBrowser".
        return WindowUnderTest::partOf<QTextBrowser>(viewer, "guideBrowser");
    }

private Q_SLOTS:
    void init() {
        // The settings hook clears firstUse before the window is built.
        fixture = std::make_unique<WindowUnderTest>([](AppSettings& s) { s.firstUse = false; });
        fixture->window->show();
    }
    void cleanup() { fixture.reset(); }

    void theCommandIsTheHelpMenusFirstItemOnShiftF1() {
        QCOMPARE(guideCommand().text(), u"&User Guide"_s);
        QCOMPARE(guideCommand().shortcut(), QKeySequence(u"Shift+F1"_s));
        QMenu* help = nullptr;
        // The menu bar is scanned by title; if two menus were titled "&Help", the last would win.
        for (QAction* menu : fixture->window->menuBar()->actions()) {
            if (menu->text() == "&Help"_L1)
                help = menu->menu();
        }
        QVERIFY(help);
        // value(0) gives nullptr for an empty menu, so the compare fails instead of indexing out
        // of range.
        QCOMPARE(help->actions().value(0), &guideCommand());
    }

    void theCommandShowsTheGuideWithItsPictures() {
        GuideViewer* viewer = openGuide();
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QCOMPARE(viewer->windowTitle(), u"Zelmora User Guide"_s);
        QVERIFY(viewer->isWindow());
        QVERIFY(!viewer->isModal());
        QTextDocument& document = *browserOf(*viewer).document();
        QCOMPARE(document.begin().text(), u"Zelmora User Guide"_s);
        QVERIFY(document.begin().blockFormat().headingLevel() == 1);

        // The first picture, loaded from beside the guide when the text is laid out.
        QString picture;
        // The outer condition ends the walk at the first picture found; the inner break only
        // leaves the current block.
        for (QTextBlock block = document.begin(); block.isValid() && picture.isEmpty();
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().isImageFormat()) {
                    picture = it.fragment().charFormat().toImageFormat().name();
                    break;
                }
            }
        }
        QVERIFY2(picture.startsWith("guide-"_L1), qPrintable(picture));
        document.documentLayout()->documentSize();
        const QVariant loaded = document.resource(QTextDocument::ImageResource, QUrl(picture));
        // The loaded resource may be raw bytes or an already decoded image; both are turned into a
        // QImage.
        const QImage image = loaded.typeId() == QMetaType::QByteArray
                                 ? QImage::fromData(loaded.toByteArray())
                                 : loaded.value<QImage>();
        QVERIFY2(!image.isNull(), qPrintable(picture));
        // Opening the guide successfully shows no prompt.
        QVERIFY(fixture->prompts.shown.isEmpty());
    }

    // Every line of an example stands on the shaded ground, and no line of the text does.
    void theExamplesStandOut() {
        GuideViewer* viewer = openGuide();
        QVERIFY(viewer);
        int examples = 0;
        for (QTextBlock block = browserOf(*viewer).document()->begin(); block.isValid();
             block = block.next()) {
            // BlockCodeFence marks blocks that came from a fenced code example in the guide.
            const bool code = block.blockFormat().hasProperty(QTextFormat::BlockCodeFence);
            // The bool adds 0 or 1, counting a known example line so that a guide without examples
            // fails.
            examples += code && block.text() == u"1432 G4XYZ"_s;
            // The background brush must be set exactly on the code blocks: not missing on any of
            // them and present on no text block.
            QCOMPARE(block.blockFormat().background().style() != Qt::NoBrush, code);
        }
        QVERIFY(examples > 0);
    }

    void askingTwiceRaisesTheSameWindow() {
        GuideViewer* first = openGuide();
        QVERIFY(first);
        // Asking again while minimised must restore the same window.
        first->showMinimized();
        GuideViewer* second = openGuide();
        QCOMPARE(second, first);
        QVERIFY(second->isVisible());
        QVERIFY(!second->isMinimized());
        // Closing only hides the viewer; the next request shows the very same object.
        first->close();
        QCOMPARE(openGuide(), first);
        QVERIFY(first->isVisible());
    }

    void everyContentsLinkHasItsSection() {
        GuideViewer* viewer = openGuide();
        QVERIFY(viewer);
        const QTextDocument& document = *browserOf(*viewer).document();
        const QSet<QString> anchors = anchorsOf(document);
        int internal = 0;
        for (const Link& link : linksOf(document)) {
            if (!link.href.startsWith(u'#'))
                continue;
            ++internal;
            // The target without its leading '#' must be one of the document's anchor names.
            QVERIFY2(anchors.contains(link.href.sliced(1)), qPrintable(link.href));
        }
        // The floor of 20 internal links keeps a guide with a lost table of contents from passing.
        QVERIFY(internal >= 20);
    }

    void aContentsLinkScrollsToItsSection() {
        GuideViewer* viewer = openGuide();
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QTextBrowser& browser = browserOf(*viewer);
        const QTextDocument& document = *browser.document();
        const QTextBlock heading = headingNamed(document, u"Logging types"_s);
        QVERIFY(heading.isValid());
        Link contents;
        for (const Link& link : linksOf(document)) {
            if (link.href == "#logging-types"_L1) {
                contents = link;
                break;
            }
        }
        QVERIFY(!contents.href.isEmpty());
        // The view starts at the top, so any later scroll is caused by the click.
        QCOMPARE(browser.verticalScrollBar()->value(), 0);

        QTextCursor cursor(browser.document());
        // One character into the link text puts the cursor rectangle's centre on the link itself,
        // not on its left edge.
        cursor.setPosition(contents.position + 1);
        const QPoint onLink = browser.cursorRect(cursor).center();
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, onLink);
        // The heading is now at the top of the view.
        const int top = int(document.documentLayout()->blockBoundingRect(heading).top());
        QTRY_VERIFY(browser.verticalScrollBar()->value() > 0);
        QVERIFY2(
            qAbs(browser.verticalScrollBar()->value() - top) <= 20,
            qPrintable(u"scrolled to %1, heading at %2"_s.arg(browser.verticalScrollBar()->value())
                           .arg(top)));
    }

    void aWebLinkGoesToTheBrowser() {
        GuideViewer* viewer = openGuide();
        QVERIFY(viewer);
        QList<QUrl> opened;
        // The hook replaces the desktop browser, so the test records the URL instead of launching
        // anything.
        viewer->openExternal = [&opened](const QUrl& url) { opened << url; };
        QTextBrowser& browser = browserOf(*viewer);
        QString web;
        for (const Link& link : linksOf(*browser.document())) {
            if (link.href.startsWith("https://"_L1)) {
                web = link.href;
                break;
            }
        }
        QVERIFY2(!web.isEmpty(), "the guide has no web link");
        // The signal is emitted directly, standing for a click on the web link.
        emit browser.anchorClicked(QUrl(web));
        QCOMPARE(opened, QList<QUrl>{QUrl(web)});
        // The guide stays in the viewer.
        QCOMPARE(browser.document()->begin().text(), u"Zelmora User Guide"_s);
    }

    void aMissingGuideIsToldWithWhereItWasLookedFor() {
        // An empty path makes the viewer search its usual places. It returns nullptr and shows a
        // single warning that names both the source-tree path and the installed
        // share/zelmora/guide path.
        QCOMPARE(GuideViewer::showGuide(fixture->window.get(), QString(), fixture->prompts),
                 nullptr);
        QCOMPARE(fixture->prompts.shown.size(), 1);
        const QString told = fixture->prompts.shown.front();
        QVERIFY2(told.startsWith("warning: The user guide was not found."_L1), qPrintable(told));
        QVERIFY2(told.contains(QDir::toNativeSeparators(GuideFile)), qPrintable(told));
        QVERIFY2(told.contains(u"/share/zelmora/guide/guide.md"_s), qPrintable(told));
        // A failed lookup leaves no viewer behind.
        QVERIFY(viewers().isEmpty());
    }

    void anUnreadableGuideIsToldWithItsName() {
        // The path sits in a subdirectory that does not exist under the settings directory, so the
        // file cannot be read.
        const QString missing = fixture->settingsDir.filePath(u"gone/guide.md"_s);
        QCOMPARE(GuideViewer::showGuide(fixture->window.get(), missing, fixture->prompts), nullptr);
        QCOMPARE(fixture->prompts.shown.size(), 1);
        // The message must name the given path in native separators.
        QVERIFY2(fixture->prompts.shown.front().contains(QDir::toNativeSeparators(missing)),
                 qPrintable(fixture->prompts.shown.front()));
        QVERIFY(viewers().isEmpty());
    }
};

QTEST_MAIN(GuideViewerTest)
#include "tst_guideviewer.moc"
