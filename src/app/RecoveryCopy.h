#pragma once

#include "core/LogTextFile.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;
class QSettings;
class QTimer;

// The recovery copy of the editor's unsaved text, so that what was typed survives a program
// that is killed or crashes. It is written a few seconds after the text changes (all or
// nothing, readable by its owner only) as "zelmora-recovery-<n>.txt" in the folder given, and
// removed when the text is saved or discarded and when the program ends normally.
//
// Each running program holds a lock beside its copy ("zelmora-recovery-<n>.txt.lock") from its
// start to its end, so that two programs running at once keep copies of their own. A copy whose
// lock is free (Qt clears a lock whose program is gone) was left by a program that did not end
// normally: the next start takes it over, with its place, and offers it (leftOver()).
class RecoveryCopy : public QObject {
    Q_OBJECT

public:
    // What the copy holds: the text and the log it belongs to (empty for a log never saved),
    // with the encoding and line breaks its file is written in.
    struct Text {
        QString fileName;
        logtext::Format format;
        QStringList lines;
    };

    static constexpr int WriteDelay = 5000; // milliseconds after a change

    // `unsavedText` gives the editor's text, or none when nothing is unsaved.
    RecoveryCopy(const QString& folder, std::function<std::optional<Text>()> unsavedText,
                 QObject* parent = nullptr);
    // Gives up the place; the copy itself stays unless it was removed.
    ~RecoveryCopy() override;

    // The folder of the settings file (where the program keeps its own files).
    static QString folderOfSettings(const QSettings& settings);

    // The text a program that did not end normally left; none when there was none.
    const std::optional<Text>& leftOver() const { return m_leftOver; }
    // The copy's file; empty when no place could be taken (the folder cannot be written).
    QString filePath() const { return m_path; }

    // The text changed: the copy is written after WriteDelay, unless a write is due already (so
    // that typing without a pause is kept every few seconds too).
    void textChanged();
    // Writes the copy now, or removes it when nothing is unsaved.
    void writeNow();
    // The text was saved or discarded, or the program ends normally.
    void remove();

    static QByteArray encode(const Text& text);
    // None when the bytes are not a recovery copy.
    static std::optional<Text> decode(const QByteArray& bytes);

private:
    bool takePlace(const QString& path);
    void takeFirstPlace(const QString& folder);

    std::function<std::optional<Text>()> m_unsavedText;
    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
    std::optional<Text> m_leftOver;
    QTimer* m_timer = nullptr;
};
