// The "LoTW ADIF Upload" dialog with a stand-in TQSL: what its first showing checks and offers,
// the upload with the chosen location, the busy cursor, and closing or releasing it while TQSL
// still runs.

#include "LiveObjects.h"
#include "LoTWStandIn.h"
#include "services/LoTWUpload.h"
#include "services/TQSLRun.h"
#include "services/ui/LoTWUploadDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Locations = QList<QPair<QString, QString>>;

// An upload and its dialog for the stand-in's ADIF file; the widgets found by their names.
struct DialogUnderTest {
    // Members initialise in declaration order, so *upload already exists when the dialog is built
    // with a reference to it.
    DialogUnderTest(const LoTWStandIn& standIn, const QString& call)
        : upload(std::make_unique<LoTWUpload>(standIn.environment())),
          dialog(std::make_unique<LoTWUploadDialog>(standIn.adifFile(), call, *upload)) {}

    // Finds a child widget of type T by object name. Q_ASSERT stops a debug build at once if a
    // widget was renamed. A release build drops the assert and hands back nullptr.
    template <typename T> T* child(const QString& name) const {
        T* found = dialog->findChild<T*>(name);
        Q_ASSERT(found);
        return found;
    }
    QLineEdit* callEdit() const { return child<QLineEdit>(u"call"_s); }
    QComboBox* locations() const { return child<QComboBox>(u"stationLocation"_s); }
    QPushButton* uploadButton() const { return child<QPushButton>(u"upload"_s); }
    QPushButton* closeButton() const { return child<QPushButton>(u"close"_s); }
    QPlainTextEdit* pane() const { return child<QPlainTextEdit>(u"messages"_s); }

    std::unique_ptr<LoTWUpload> upload; // outlives the dialog
    std::unique_ptr<LoTWUploadDialog> dialog;
};

// Splitting empty text gives one empty string ("" becomes {""}). That case is turned into an empty
// list so that an empty pane compares equal to QStringList{}.
QStringList paneLines(const DialogUnderTest& dlg) {
    QStringList lines = dlg.pane()->toPlainText().split(u'\n');
    if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    return lines;
}

// closeWhileRunning expects this line exactly once, even after two attempts to close.
const QString kStillRunning =
    u"TQSL is still running. This window can be closed when TQSL has finished."_s;

} // namespace

// init and cleanup build and drop runs and standIn around every slot, so no upload, run or cursor
// carries over from one test to the next.
class TestLoTWExportDlg : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<LoTWStandIn> standIn;
    // cleanup waits for alive() to reach zero, and releasedWhileRunning waits for gone() to reach
    // one.
    std::unique_ptr<LiveObjects<TQSLRun>> runs;

    // Showing the dialog runs its first-showing check, so the returned dialog already has its pane
    // text and widget states.
    std::unique_ptr<DialogUnderTest> openDialog(const QString& call) {
        auto dlg = std::make_unique<DialogUnderTest>(*standIn, call);
        dlg->dialog->show();
        return dlg;
    }
    // A dialog for W1AW with two locations whose upload is running, the stand-in held.
    std::unique_ptr<DialogUnderTest> runningUpload() {
        standIn->install();
        standIn->setStationData({{u"W1AW"_s, u"Home"_s}, {u"W1AW"_s, u"Portable"_s}});
        standIn->writeAdif();
        standIn->setOutput("TQSL Version 2.6.5\n"_ba, QByteArray(), "0"_ba);
        // This output is what uploadWithTheChosenLocation and closeWhileRunning find after "TQSL
        // Version 2.6.5" once the run has ended.
        standIn->setAfterRelease("Upload complete\n"_ba);
        standIn->hold();
        auto dlg = openDialog(u"W1AW"_s);
        // Index 1 is "Portable", which uploadWithTheChosenLocation expects as argument 6 of the
        // TQSL call.
        dlg->locations()->setCurrentIndex(1);
        dlg->uploadButton()->click();
        // QTRY_VERIFY returns from its function when it fails, and runningUpload returns a
        // pointer, so the check sits in a void lambda. On failure it records the failed check and
        // the dialog is still returned.
        [&] { QTRY_VERIFY(standIn->ran()); }();
        return dlg;
    }

private slots:
    void init() {
        runs = std::make_unique<LiveObjects<TQSLRun>>();
        standIn = std::make_unique<LoTWStandIn>();
        QVERIFY(standIn->valid());
        // The cursor checks in the tests assume that no override cursor is left over from a
        // previous test.
        QVERIFY(!QApplication::overrideCursor());
    }
    void cleanup() {
        // Releasing a held run lets it go on, so that it can end within the wait below.
        if (standIn)
            standIn->release();
        // Whatever a failed test left running has ended before the next one starts: a run still
        // waiting for its first step takes it now, and then every run has gone.
        QCoreApplication::sendPostedEvents();
        // The result is kept rather than asserted at once, so the objects and cursors below are
        // still torn down before a failure is reported.
        const bool ended = QTest::qWaitFor([this] { return runs->alive() == 0; });
        runs.reset();
        standIn.reset();
        // Each restoreOverrideCursor removes only one entry of the cursor stack, so the loop runs
        // until none is left.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // QVERIFY2 returns on failure, so it comes after all teardown.
        QVERIFY2(ended, "a TQSL run of the test has not ended");
    }

    void layout() {
        standIn->install();
        const auto dlg = openDialog(u"W1AW"_s);
        QCOMPARE(dlg->dialog->windowTitle(), u"LoTW ADIF Upload"_s);
        QCOMPARE(dlg->child<QGroupBox>(u"tqslBox"_s)->title(),
                 u" TQSL File Signing and LoTW Logbook Upload "_s);
        QCOMPARE(dlg->child<QLabel>(u"callLabel"_s)->text(), u"Call sign"_s);
        QCOMPARE(dlg->uploadButton()->text(), u"Sign ADIF file and &upload to LoTW"_s);
        QCOMPARE(dlg->closeButton()->text(), u"&Close"_s);
        QVERIFY(dlg->closeButton()->isDefault());
        QVERIFY(dlg->pane()->isReadOnly());
        QVERIFY(!dlg->locations()->isEditable());
        QVERIFY(dlg->callEdit()->isReadOnly());
        QVERIFY(!dlg->callEdit()->isEnabled());
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dlg->dialog->minimumSize(), dlg->dialog->maximumSize());
    }

    void firstShowing_data() {
        QTest::addColumn<Locations>("locations");
        QTest::addColumn<bool>("adifPresent");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("shownCall");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("listEnabled");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("exportEnabled");
        QTest::addColumn<QStringList>("pane"); // "%1" stands for the ADIF file's path

        const Locations two{{u"W1AW"_s, u"Home"_s}, {u"W1AW"_s, u"Portable"_s}};
        const QString select = u"Select your Station Location"_s;
        // The call given as "w1aw" is shown as "W1AW". With a single location the list is disabled
        // and its label drops the "Select your" prompt.
        QTest::newRow("one location")
            << Locations{{u"W1AW"_s, u"Home"_s}} << true << u"w1aw"_s << u"W1AW"_s
            << QStringList{u"Home"_s} << false << u"Station Location"_s << true
            << QStringList{u"Ready to sign and upload %1"_s};
        QTest::newRow("two locations")
            << two << true << u"W1AW"_s << u"W1AW"_s << QStringList{u"Home"_s, u"Portable"_s}
            << true << select << true << QStringList{u"Ready to sign and upload %1"_s};
        // K9XYZ has no location in the station data, so the list stays empty and the upload button
        // is disabled.
        QTest::newRow("no location for the call")
            << two << true << u"K9XYZ"_s << u"K9XYZ"_s << QStringList{} << false << select << false
            << QStringList{u"No TQSL Certificate found for K9XYZ"_s};
        // Both problems are reported, the ADIF file first.
        QTest::newRow("missing ADIF file and empty call")
            << two << false << QString() << QString() << QStringList{} << false << select << false
            << QStringList{u"ADIF file %1 not found!"_s, u"Station Call Sign is empty"_s};
        // A missing ADIF file alone is enough to leave W1AW's locations unlisted and the upload
        // disabled.
        QTest::newRow("missing ADIF file, call with locations")
            << two << false << u"W1AW"_s << u"W1AW"_s << QStringList{} << false << select << false
            << QStringList{u"ADIF file %1 not found!"_s};
    }

    void firstShowing() {
        QFETCH(Locations, locations);
        QFETCH(bool, adifPresent);
        QFETCH(QString, call);
        QFETCH(QString, shownCall);
        QFETCH(QStringList, items);
        QFETCH(bool, listEnabled);
        QFETCH(QString, label);
        QFETCH(bool, exportEnabled);
        QFETCH(QStringList, pane);

        standIn->install();
        standIn->setStationData(locations);
        if (adifPresent)
            standIn->writeAdif();
        const auto dlg = openDialog(call);

        QCOMPARE(dlg->callEdit()->text(), shownCall);
        QStringList shownItems;
        for (int i = 0; i < dlg->locations()->count(); ++i)
            shownItems.append(dlg->locations()->itemText(i));
        QCOMPARE(shownItems, items);
        // items.value(0) gives an empty string for an empty list, which matches currentText() of
        // an empty combo box.
        QCOMPARE(dlg->locations()->currentText(), items.value(0));
        QCOMPARE(dlg->locations()->isEnabled(), listEnabled);
        QCOMPARE(dlg->child<QLabel>(u"stationLocationLabel"_s)->text(), label);
        QCOMPARE(dlg->uploadButton()->isEnabled(), exportEnabled);
        // Only lines with "%1" get the path. Calling arg on a string without a placeholder would
        // print a warning.
        for (QString& line : pane)
            line = line.contains(u"%1"_s) ? line.arg(standIn->adifFile()) : line;
        QCOMPARE(paneLines(*dlg), pane);

        // The check belongs to the first showing only.
        dlg->dialog->hide();
        // Showing the dialog again must not add a second copy of the check's messages.
        dlg->dialog->show();
        QCOMPARE(paneLines(*dlg), pane);
    }

    // Shown modally, as the window does: checked on showing, closed with the OK result.
    void modalShowing() {
        standIn->install();
        standIn->setStationData({{u"W1AW"_s, u"Home"_s}});
        standIn->writeAdif();
        // The dialog is built directly rather than through openDialog, because exec() shows it
        // itself.
        DialogUnderTest dlg(*standIn, u"W1AW"_s);
        QStringList seen;
        // A zero timeout fires once exec() is running its event loop, after the showing has run
        // the check. Passing the dialog as context drops the call if the dialog is destroyed
        // first.
        QTimer::singleShot(0, dlg.dialog.get(), [&] {
            seen = paneLines(dlg);
            dlg.closeButton()->click();
        });
        // Closing with the Close button ends exec() with Accepted.
        QCOMPARE(dlg.dialog->exec(), int(QDialog::Accepted));
        QCOMPARE(seen, QStringList{u"Ready to sign and upload %1"_s.arg(standIn->adifFile())});
    }

    void uploadWithTheChosenLocation() {
        const auto dlg = runningUpload();
        // The check's message gave way to TQSL's; the button serves once per opening.
        QCOMPARE(paneLines(*dlg), QStringList{});
        QVERIFY(!dlg->uploadButton()->isEnabled());
        // The wait cursor is held for as long as TQSL runs.
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // value(6) gives an empty string if TQSL got fewer arguments, so the comparison fails
        // instead of going out of range.
        QCOMPARE(standIn->arguments().value(6), u"Portable"_s);

        standIn->release();
        QTRY_VERIFY(dlg->upload->runFinished());
        QCOMPARE(paneLines(*dlg), (QStringList{u"TQSL Version 2.6.5"_s, u"Upload complete"_s,
                                               u"TQSL processing finished"_s}));
        QVERIFY(!QApplication::overrideCursor());
        // Finishing does not enable the button again.
        QVERIFY(!dlg->uploadButton()->isEnabled());
    }

    // The response of a failed run reaches the pane and gives the cursor back.
    void failedStartReachesThePane() {
        standIn->install();
        standIn->setStationData({{u"W1AW"_s, u"Home"_s}});
        standIn->writeAdif();
        const auto dlg = openDialog(u"W1AW"_s);
        // The program is removed after the first-showing check enabled the upload, so only the
        // start itself fails.
        QVERIFY(QFile::remove(standIn->program()));
        dlg->uploadButton()->click();
        QTRY_VERIFY(dlg->upload->runFinished());
        QCOMPARE(paneLines(*dlg), (QStringList{u"Could not start TQSL. Upload failed."_s,
                                               u"TQSL processing finished with errors"_s}));
        QVERIFY(!QApplication::overrideCursor());
    }

    // An upload refused before TQSL starts says why and gives the cursor back.
    void refusedUploadReachesThePane() {
        standIn->install();
        standIn->setStationData({{u"W1AW"_s, u"Home"_s}});
        standIn->writeAdif();
        const auto dlg = openDialog(u"W1AW"_s);
        // The ADIF file is removed after the check passed. The click's own check then refuses and
        // replaces the pane's text with its reason.
        QVERIFY(QFile::remove(standIn->adifFile()));
        dlg->uploadButton()->click();
        QCOMPARE(paneLines(*dlg),
                 QStringList{u"ADIF file %1 not found!"_s.arg(standIn->adifFile())});
        QVERIFY(!QApplication::overrideCursor());
        // A refused upload never starts TQSL.
        QVERIFY(!standIn->ran());
    }

    void closeWhileRunning_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close button") << u"button"_s;
        QTest::newRow("Escape") << u"escape"_s;
        QTest::newRow("window's close box") << u"close"_s;
    }

    // The dialog stays open until TQSL has ended, so that its response is seen.
    void closeWhileRunning() {
        QFETCH(QString, how);
        const auto dlg = runningUpload();
        const auto tryClose = [&] {
            if (how == u"button"_s)
                dlg->closeButton()->click();
            else if (how == u"escape"_s)
                QTest::keyClick(dlg->dialog.get(), Qt::Key_Escape);
            else
                dlg->dialog->close();
        };

        // The second attempt shows that repeating the close writes the message only once.
        tryClose();
        tryClose();
        QVERIFY(dlg->dialog->isVisible());
        QCOMPARE(paneLines(*dlg), QStringList{kStillRunning});

        standIn->release();
        QTRY_VERIFY(dlg->upload->runFinished());
        QCOMPARE(paneLines(*dlg),
                 (QStringList{kStillRunning, u"TQSL Version 2.6.5"_s, u"Upload complete"_s,
                              u"TQSL processing finished"_s}));
        QVERIFY(!QApplication::overrideCursor());
        // Once TQSL has ended, a single attempt closes the dialog.
        tryClose();
        QVERIFY(!dlg->dialog->isVisible());
    }

    // Released anyway (its owner gone): no response reaches it, and TQSL is not killed.
    void releasedWhileRunning() {
        auto dlg = runningUpload();
        // Destroys the dialog while the run is held by standIn. The upload is destroyed with it,
        // since both belong to dlg.
        dlg.reset();
        QVERIFY(!QApplication::overrideCursor());
        standIn->release();
        // The run goes once TQSL has ended and its results have been read.
        QTRY_COMPARE(runs->gone(), 1);
        // Posted events are delivered before the results file is read.
        QCoreApplication::sendPostedEvents();
        QFile results(standIn->resultsFile());
        QVERIFY(results.open(QIODevice::ReadOnly));
        // The output written only after release is in the results file, so TQSL ran to its end
        // after the dialog was gone.
        QCOMPARE(results.readAll(), "TQSL Version 2.6.5\nUpload complete\n"_ba);
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs the private slots, each between
// init and cleanup.
QTEST_MAIN(TestLoTWExportDlg)
#include "tst_lotw_dialog.moc"
