#include "app/RecoveryCopy.h"

#include "core/FileError.h"
#include "core/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

const QString NamePrefix = QStringLiteral("zelmora-recovery-");
const QString NameSuffix = QStringLiteral(".txt");
const QByteArray Signature = QByteArrayLiteral("Zelmora recovery copy");
constexpr int MostPlaces = 100;

} // namespace

RecoveryCopy::RecoveryCopy(const QString& folder, std::function<std::optional<Text>()> unsavedText,
                           QObject* parent)
    : QObject(parent), m_unsavedText(std::move(unsavedText)) {
    setObjectName(QStringLiteral("recoveryCopy"));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("recoveryTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(WriteDelay);
    connect(m_timer, &QTimer::timeout, this, &RecoveryCopy::writeNow);
    takeFirstPlace(folder);
}

RecoveryCopy::~RecoveryCopy() = default;

QString RecoveryCopy::folderOfSettings(const QSettings& settings) {
#ifdef Q_OS_WIN
    if (settings.format() == QSettings::NativeFormat) // the registry
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
#endif
    return QFileInfo(settings.fileName()).absolutePath();
}

bool RecoveryCopy::takePlace(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // Held for as long as the program runs: only a lock whose program is gone is stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    m_path = path;
    return true;
}

// A copy left by a program that is gone comes first; else the first place free.
void RecoveryCopy::takeFirstPlace(const QString& folder) {
    if (!QDir().mkpath(folder))
        return;
    const QDir dir(folder);
    const QStringList copies =
        dir.entryList({NamePrefix + u'*' + NameSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : copies) {
        if (!takePlace(dir.filePath(name)))
            continue; // the copy of a program that runs
        try {
            m_leftOver = decode(readWholeFile(m_path));
        } catch (const FileError& e) {
            qWarning("%s", qPrintable(e.message()));
        }
        if (m_leftOver)
            return;
        // Not a copy this program can read: it stays as it is, and the place is given up.
        m_lock.reset();
        m_path.clear();
    }
    for (int n = 1; n <= MostPlaces; ++n) {
        const QString path = dir.filePath(NamePrefix + QString::number(n) + NameSuffix);
        if (!QFileInfo::exists(path) && takePlace(path))
            return;
    }
}

void RecoveryCopy::textChanged() {
    if (!m_path.isEmpty() && !m_timer->isActive())
        m_timer->start();
}

void RecoveryCopy::writeNow() {
    m_timer->stop();
    if (m_path.isEmpty())
        return;
    const std::optional<Text> text = m_unsavedText();
    if (!text) {
        remove();
        return;
    }
    try {
        saveFileAtomically(m_path, encode(*text), QFile::ReadOwner | QFile::WriteOwner);
    } catch (const FileError& e) {
        // Not worth a question while the operator types: the log's own saving reports errors.
        qWarning("%s", qPrintable(e.message()));
    }
}

void RecoveryCopy::remove() {
    m_timer->stop();
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

// The signature line, the log's file (percent-encoded, empty for a log never saved), its
// encoding and line breaks, an empty line, then the text in UTF-8 with LF between lines.
QByteArray RecoveryCopy::encode(const Text& text) {
    QByteArray bytes = Signature + '\n';
    bytes += QUrl::toPercentEncoding(text.fileName) + '\n';
    bytes += QByteArray::number(int(text.format.encoding)) + ' ' +
             QByteArray::number(int(text.format.lineBreak)) + "\n\n";
    bytes += text.lines.join(u'\n').toUtf8();
    return bytes;
}

std::optional<RecoveryCopy::Text> RecoveryCopy::decode(const QByteArray& bytes) {
    qsizetype at = 0;
    auto nextLine = [&]() -> std::optional<QByteArray> {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            return std::nullopt;
        const QByteArray line = bytes.mid(at, end - at);
        at = end + 1;
        return line;
    };
    const auto signature = nextLine();
    const auto fileName = nextLine();
    const auto format = nextLine();
    const auto empty = nextLine();
    if (!signature || *signature != Signature || !fileName || !format || !empty ||
        !empty->isEmpty())
        return std::nullopt;
    const QList<QByteArray> numbers = format->split(' ');
    bool encodingOk = false;
    bool lineBreakOk = false;
    const int encoding = numbers.value(0).toInt(&encodingOk);
    const int lineBreak = numbers.value(1).toInt(&lineBreakOk);
    if (numbers.size() != 2 || !encodingOk || !lineBreakOk || encoding < 0 ||
        encoding > int(logtext::Encoding::Windows1252) || lineBreak < 0 ||
        lineBreak > int(logtext::LineBreak::LineSeparator))
        return std::nullopt;
    Text text;
    text.fileName = QUrl::fromPercentEncoding(*fileName);
    text.format = {logtext::Encoding(encoding), logtext::LineBreak(lineBreak)};
    text.lines = QString::fromUtf8(bytes.mid(at)).split(u'\n');
    return text;
}
