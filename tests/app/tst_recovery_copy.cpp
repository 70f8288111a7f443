// The recovery copy of the unsaved editor text: what it holds and who may read it, when it goes,
// how the next start offers a copy a program left behind, and two windows at once. (A program
// really killed while typing is tested in tst_recovery_after_kill.)

#include "ScriptedPrompts.h"
#include "WindowTestData.h"
#include "WindowUnderTest.h"
#include "app/LogDocuments.h"
#include "app/RecoveryCopy.h"
#include "editor/LogEditor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList recoveryFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("zelmora-recovery*")}, QDir::Files | QDir::Hidden,
                                  QDir::Name);
}

// What a program that did not end normally leaves: its copy, without a lock.
void leaveCopy(const QString& folder, const RecoveryCopy::Text& text) {
    RecoveryCopy copy(folder, [text] { return std::optional<RecoveryCopy::Text>(text); });
    copy.writeNow();
}

// The copy's timer runs out: the delay has passed.
void delayPasses(const WindowUnderTest& fixture) {
    QMetaObject::invokeMethod(&fixture.part<QTimer>("recoveryTimer"), "timeout");
}

RecoveryCopy& recoveryOf(const WindowUnderTest& fixture) {
    return fixture.part<RecoveryCopy>("recoveryCopy");
}

QFileDevice::Permissions modeOf(const QString& path) {
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

} // namespace

class RecoveryCopyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> config; // the settings folder; outlives the windows
    std::unique_ptr<QTemporaryDir> logs;
    std::unique_ptr<WindowUnderTest> fixture;

    QString folder() const { return config->path(); }
    RecoveryCopy& recovery() const { return recoveryOf(*fixture); }
    QString logFile() const { return logs->filePath(QStringLiteral("field-day.txt")); }
    void startWindow(MainWindow::Startup startup = MainWindow::Startup::Done) {
        fixture = std::make_unique<WindowUnderTest>(nullptr, startup, folder());
        if (startup == MainWindow::Startup::Pending) {
            fixture->window->show();
            QTRY_VERIFY(fixture->window->startupDone());
        }
    }
    // The log file opened in the window, then typed into.
    void openAndType(const char* typed) {
        QFile out(logFile());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(CleanLog);
        out.close();
        fixture->document().setFileName(logFile());
        fixture->documents().loadLogFile(logFile());
        QTest::keyClicks(&fixture->editor(), QString::fromLatin1(typed));
        QVERIFY(fixture->editor().isModified());
    }

private Q_SLOTS:
    void init() {
        config = std::make_unique<QTemporaryDir>();
        logs = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        fixture.reset();
        logs.reset();
        config.reset();
    }

    void copyIsWrittenAFewSecondsAfterTypingForItsOwnerOnly() {
        startWindow();
        openAndType("1202 OK1XYZ");
        QTimer& timer = fixture->part<QTimer>("recoveryTimer");
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 5000);
        QVERIFY(!QFile::exists(recovery().filePath())); // not before the delay

        delayPasses(*fixture);

        const auto copy = RecoveryCopy::decode(readBytes(recovery().filePath()));
        QVERIFY(copy);
        QCOMPARE(copy->lines, fixture->editor().lines());
        QVERIFY(copy->lines.contains(QStringLiteral("1202 OK1XYZ")));
        QCOMPARE(copy->fileName, logFile());
        QCOMPARE(QFileInfo(recovery().filePath()).absolutePath(), folder());
        QCOMPARE(modeOf(recovery().filePath()), QFile::ReadOwner | QFile::WriteOwner);
    }

    void copyGoesWhenTheTextIsSavedOrDiscarded_data() {
        QTest::addColumn<QString>("how");
        for (const char* how :
             {"save", "auto-save", "new log, not saved", "undo the typing", "close, not saved"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void copyGoesWhenTheTextIsSavedOrDiscarded() {
        QFETCH(QString, how);
        startWindow();
        openAndType("1202 OK1XYZ");
        delayPasses(*fixture);
        const QString copy = recovery().filePath();
        QVERIFY(QFile::exists(copy));

        // "Editor file not saved! Save now?" and "ADIF file not saved! Save now?": No.
        fixture->prompts.cancelAnswers << Prompts::Answer::No << Prompts::Answer::No;
        if (how == QStringLiteral("save")) {
            QVERIFY(fixture->documents().save());
        } else if (how == QStringLiteral("auto-save")) {
            fixture->documents().onAutoSaveTimeout();
        } else if (how == QStringLiteral("new log, not saved")) {
            fixture->documents().newLog();
        } else if (how == QStringLiteral("undo the typing")) {
            while (fixture->editor().isModified())
                fixture->editor().undo();
        } else {
            QVERIFY(fixture->window->close());
            QVERIFY(fixture->editor().isModified()); // the text was not saved: the copy goes
            QVERIFY(!QFile::exists(copy));
            fixture.reset(); // the program ends: nothing of the copy stays
            QCOMPARE(recoveryFiles(folder()), QStringList());
            return;
        }
        QVERIFY(!fixture->editor().isModified());
        QVERIFY(!QFile::exists(copy));
        delayPasses(*fixture); // a write that was due finds nothing unsaved
        QVERIFY(!QFile::exists(copy));
    }

    // The next start asks about a copy left behind, before anything else, even at the first
    // start (the settings of a killed program were never written).
    void leftCopyIsOfferedAtTheNextStart_data() {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("restore");
        QTest::newRow("saved log, restored") << true << true;
        QTest::newRow("saved log, discarded") << true << false;
        QTest::newRow("new log, restored") << false << true;
        QTest::newRow("new log, discarded") << false << false;
    }
    void leftCopyIsOfferedAtTheNextStart() {
        QFETCH(bool, named);
        QFETCH(bool, restore);
        const QByteArray saved = "MYCALL WB9ZZZ\r\nDATE 2026-12-01\r\n20m CW\r\n1200 N0CALL\r\n";
        if (named) {
            QFile out(logFile());
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(saved);
        }
        RecoveryCopy::Text text;
        text.fileName = named ? logFile() : QString();
        text.format = {logtext::Encoding::Windows1252, logtext::LineBreak::CRLF};
        text.lines = QStringList{QStringLiteral("MYCALL WB9ZZZ"),
                                 QStringLiteral("DATE 2026-12-01"),
                                 QStringLiteral("20m CW"),
                                 QStringLiteral("1200 N0CALL"),
                                 QStringLiteral("1201 DL1ABC @J\u00F6rg"),
                                 QString()};
        leaveCopy(folder(), text);

        fixture =
            std::make_unique<WindowUnderTest>(nullptr, MainWindow::Startup::Pending, folder());
        fixture->prompts.confirmAnswers << restore << false;
        fixture->window->show();
        QTRY_VERIFY(fixture->window->startupDone());

        const QString question =
            named ? QStringLiteral("Restore the log text typed since the last save of \"%1\"?")
                        .arg(QDir::toNativeSeparators(logFile()))
                  : QStringLiteral("Restore the unsaved log text (never saved to a file)?");
        // Only this question: neither the sample log of a first start nor anything else.
        QCOMPARE(fixture->prompts.shown,
                 QStringList{QStringLiteral("confirm: Zelmora was not closed properly.\n\n") +
                             question + QStringLiteral("\nNo discards it.")});
        const QString kept = recovery().filePath();
        if (!restore) {
            QVERIFY(!QFile::exists(kept));
            QVERIFY(!fixture->editor().isModified());
            QVERIFY(!fixture->editor().lines().contains(QStringLiteral("1201 DL1ABC @J\u00F6rg")));
            return;
        }
        QCOMPARE(fixture->editor().lines(), text.lines);
        QVERIFY(fixture->editor().isModified());
        QCOMPARE(fixture->document().fileName(), text.fileName);
        QCOMPARE(fixture->interpreter.qsoCount(), 2); // the grid shows the restored log
        QVERIFY(QFile::exists(kept));                 // until the text is saved

        // Save goes to the log's own file, written as it was; a new log asks for its file.
        const QString target = named ? logFile() : logs->filePath(QStringLiteral("new.txt"));
        fixture->prompts.saveAnswers << target;
        QVERIFY(fixture->documents().save());
        QCOMPARE(fixture->prompts.shown.size(), named ? 1 : 2);
        QCOMPARE(readBytes(target), QByteArray("MYCALL WB9ZZZ\r\nDATE 2026-12-01\r\n20m CW\r\n"
                                               "1200 N0CALL\r\n1201 DL1ABC @J\xF6rg\r\n"));
        QVERIFY(!QFile::exists(kept));
    }

    // A second window started while the first runs neither offers nor removes the first one's
    // copy, and keeps its own elsewhere.
    void twoWindowsKeepCopiesOfTheirOwn() {
        startWindow();
        openAndType("1202 OK1XYZ");
        delayPasses(*fixture);
        const QString first = recovery().filePath();
        const QByteArray firstCopy = readBytes(first);
        QVERIFY(!firstCopy.isEmpty());

        {
            WindowUnderTest second(nullptr, MainWindow::Startup::Pending, folder());
            second.window->show();
            QTRY_VERIFY(second.window->startupDone());
            QVERIFY(!second.prompts.shown.join(u'\n').contains(QStringLiteral("not closed")));
            QVERIFY(recoveryOf(second).filePath() != first);
            QTest::keyClicks(&second.editor(), QStringLiteral("DL9XYZ"));
            delayPasses(second);
            QVERIFY(QFile::exists(recoveryOf(second).filePath()));
            QCOMPARE(readBytes(first), firstCopy);
        }
        QCOMPARE(readBytes(first), firstCopy);
        QCOMPARE(recoveryFiles(folder()),
                 (QStringList{QFileInfo(first).fileName(),
                              QFileInfo(first).fileName() + QStringLiteral(".lock")}));
    }
};

QTEST_MAIN(RecoveryCopyTest)
#include "tst_recovery_copy.moc"
