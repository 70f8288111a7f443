#include "services/TQSLInterface.h"

#include "core/TextUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QXmlStreamReader>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {

// Only absolute paths count: a relative one would be looked up in whatever folder the program
// happens to run in.
bool isExistingFile(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QFileInfo info(path);
#ifdef Q_OS_WIN
    return info.isFile();
#else
    return info.isFile() && info.isExecutable();
#endif
}

#ifdef Q_OS_WIN

// The executable as TQSL's installer records it in the registry, else in Program Files.
QString findTQSL(const TQSLEnvironment& environment) {
    QString path;
    const QSettings trustedQSL(environment.registryRoot +
                                   QStringLiteral("\\SOFTWARE\\Wow6432Node\\TrustedQSL"),
                               QSettings::NativeFormat);
    if (trustedQSL.childGroups().contains(QStringLiteral("TQSL"), Qt::CaseInsensitive)) {
        // The installer stores the folder with a trailing separator; add one if it is missing.
        const QString folder = trustedQSL.value(QStringLiteral("TQSL/InstallPath")).toString();
        if (!folder.isEmpty()) {
            const bool endsWithSeparator = folder.endsWith(u'\\') || folder.endsWith(u'/');
            path = folder + (endsWithSeparator ? QString() : QStringLiteral("\\")) +
                   QStringLiteral("TQSL.exe");
        }
    } else {
        // The icon of TQSL's certificate files names the executable, often in quotes.
        const QSettings icon(environment.registryRoot +
                                 QStringLiteral("\\SOFTWARE\\Classes\\tq6file\\DefaultIcon"),
                             QSettings::NativeFormat);
        path = icon.value(QStringLiteral("Default")).toString().remove(u'"');
    }
    if (isExistingFile(path))
        return path;

    const QString programFiles = !environment.programFilesX86.isEmpty()
                                     ? environment.programFilesX86
                                     : environment.programW6432;
    if (programFiles.isEmpty())
        return QString();
    path = programFiles + QStringLiteral("\\TrustedQSL\\tqsl.exe");
    return isExistingFile(path) ? path : QString();
}

QString stationDataFile(const TQSLEnvironment& environment) {
    if (environment.appDataDir.isEmpty())
        return QString();
    return environment.appDataDir + QStringLiteral("\\TrustedQSL\\station_data");
}

#else

// The first "tqsl" on the search path, else the first of the usual installation places.
QString findTQSL(const TQSLEnvironment& environment) {
    QStringList folders;
    for (const QString& folder : environment.searchPath) {
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    }
    // An empty list would make Qt search the process's own PATH instead.
    if (!folders.isEmpty()) {
        const QString found = QStandardPaths::findExecutable(QStringLiteral("tqsl"), folders);
        if (isExistingFile(found))
            return found;
    }
    for (const QString& path : environment.fixedPaths) {
        if (isExistingFile(path))
            return path;
    }
    return QString();
}

// TQSL keeps its data in TQSLDIR when that is set, else in ~/.tqsl.
QString stationDataFile(const TQSLEnvironment& environment) {
    const QString name = QStringLiteral("station_data");
    if (!environment.tqslDir.isEmpty())
        return QDir(environment.tqslDir).filePath(name);
    if (environment.homeDir.isEmpty())
        return QString();
    const QDir home(environment.homeDir);
    const QString file = home.filePath(QStringLiteral(".tqsl/") + name);
#ifdef Q_OS_MACOS
    // The macOS builds of TQSL keep their data in Application Support.
    const QString macFile =
        home.filePath(QStringLiteral("Library/Application Support/TrustedQSL/") + name);
    if (!QFileInfo::exists(file) && QFileInfo::exists(macFile))
        return macFile;
#endif
    return file;
}

#endif

// One StationData element, the reader standing on its start: "CALL=name", or empty when the
// element has no name or no call.
QString readStationData(QXmlStreamReader& xml) {
    const QString name = xml.attributes().value(QStringLiteral("name")).toString();
    QString call;
    bool callSeen = false;
    while (xml.readNextStartElement()) {
        if (!callSeen && xml.name() == QStringLiteral("CALL")) {
            callSeen = true;
            // Whitespace around the text is layout, not part of the call.
            call = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    // A call holding "=" would make the entry ambiguous: "W1AW=X=Home" would read as a location
    // "X=Home" of W1AW. No real call holds one, so such a location is left out.
    if (name.isEmpty() || call.isEmpty() || call.contains(u'='))
        return QString();
    return call + u'=' + name;
}

// The locations of a station data file; empty when the file is missing or not well-formed XML.
QStringList readStationLocations(const QString& fileName) {
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return stationLocationsIn(file);
}

} // namespace

QStringList stationLocationsIn(QIODevice& stationData) {
    QXmlStreamReader xml(&stationData);
    QStringList locations;
    if (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("StationDataFile")) {
            while (xml.readNextStartElement()) {
                if (xml.name() != QStringLiteral("StationData")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const QString entry = readStationData(xml);
                if (!entry.isEmpty())
                    locations.append(entry);
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // Read to the end, so that damage after the part used is noticed too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return {};
    return locations;
}

TQSLEnvironment TQSLEnvironment::fromProcess() {
    TQSLEnvironment environment;
#ifdef Q_OS_WIN
    environment.registryRoot = QStringLiteral("HKEY_LOCAL_MACHINE");
    environment.programFilesX86 = qEnvironmentVariable("ProgramFiles(x86)");
    environment.programW6432 = qEnvironmentVariable("ProgramW6432");
    environment.appDataDir = qEnvironmentVariable("APPDATA");
#else
    environment.searchPath =
        qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    environment.fixedPaths = {QStringLiteral("/usr/bin/tqsl"),
                              QStringLiteral("/usr/local/bin/tqsl")};
#ifdef Q_OS_MACOS
    environment.fixedPaths.append(
        QStringLiteral("/Applications/TrustedQSL/tqsl.app/Contents/MacOS/tqsl"));
#endif
    environment.homeDir = QDir::homePath();
    environment.tqslDir = qEnvironmentVariable("TQSLDIR");
#endif
    return environment;
}

TQSLInterface::TQSLInterface(const TQSLEnvironment& environment) {
    locateTQSL(environment);
    if (tqslInstalled())
        readStationData(environment);
}

void TQSLInterface::locateTQSL(const TQSLEnvironment& environment) {
    m_tqslPath = findTQSL(environment);
}

void TQSLInterface::readStationData(const TQSLEnvironment& environment) {
    m_allStationLocations = readStationLocations(stationDataFile(environment));
}

void TQSLInterface::setMyCall(const QString& value) {
    const QString call = text::upper(value);
    m_myStationLocations = locationsOf(call);
    m_myCall = m_myStationLocations.isEmpty() ? QString() : call;
}

QStringList TQSLInterface::locationsOf(const QString& call) const {
    // Without TQSL no station data was read, so nothing matches.
    QStringList names;
    for (const QString& entry : m_allStationLocations) {
        // Every entry holds a "=": the call before it is never empty.
        const qsizetype separator = entry.indexOf(u'=');
        if (QStringView(entry).left(separator) == call)
            names.append(entry.mid(separator + 1));
    }
    return names;
}
