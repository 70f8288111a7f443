// The layers of the source tree and which may include which. An include that crosses a layer the
// wrong way (the engine reaching for a widget, the editor for the main window) fails here, so the
// layering stays what docs/architecture.md describes.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each layer and the layers it may include besides itself.
const QMap<QString, QStringList>& allowedEdges() {
    static const QMap<QString, QStringList> edges = {
        {u"core"_s, {}},
        {u"export"_s, {u"core"_s}},
        {u"services"_s, {u"core"_s}},
        {u"widgets"_s, {u"core"_s}},
        {u"editor"_s, {u"core"_s, u"widgets"_s}},
        {u"export/ui"_s, {u"core"_s, u"export"_s, u"widgets"_s}},
        {u"services/ui"_s, {u"core"_s, u"services"_s, u"widgets"_s}},
        {u"cli"_s, {u"core"_s, u"export"_s}},
        {u"app"_s,
         {u"core"_s, u"export"_s, u"services"_s, u"widgets"_s, u"editor"_s, u"export/ui"_s,
          u"services/ui"_s}},
    };
    return edges;
}

// Layers without windows: they must not include a Widgets or QScintilla header.
const QSet<QString> nonVisualLayers = {u"core"_s, u"export"_s, u"services"_s, u"cli"_s};

const QStringList widgetHeaders = {u"QWidget"_s, u"QDialog"_s,        u"QMainWindow"_s,
                                   u"QAction"_s, u"QApplication"_s,   u"QLineEdit"_s,
                                   u"QLabel"_s,  u"QMessageBox"_s,    u"QtWidgets"_s,
                                   u"Qsci/"_s,   u"QAbstractButton"_s};

// Libraries besides Qt that one layer wraps for the others, and the layers that may include their
// headers: the secret store is reached only through services/PasswordStore.h.
const QMap<QString, QStringList>& wrappedLibraries() {
    static const QMap<QString, QStringList> libraries = {
        {u"qt6keychain/"_s, {u"services"_s}},
    };
    return libraries;
}

struct Include {
    QString file;   // relative to src/
    int line = 0;   // from 1
    QString target; // as written between the quotes or brackets
    bool quoted = true;
};

QString srcRoot() {
    return QStringLiteral(ZELMORA_SOURCE_DIR) + u"/src"_s;
}

// The layer a file under src/ belongs to: its folder ("export/ui" for the dialogs of the exports).
QString layerOf(const QString& relativePath) {
    return relativePath.section(u'/', 0, -2);
}

QList<Include> allIncludes() {
    static const QRegularExpression includeLine(uR"(^\s*#\s*include\s*([<"])([^">]+)[">])"_s);
    QList<Include> result;
    QDirIterator it(srcRoot(), {u"*.h"_s, u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    const QDir root(srcRoot());
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        int lineNumber = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++lineNumber;
            const auto m = includeLine.match(line);
            if (m.hasMatch())
                result.append({root.relativeFilePath(path), lineNumber, m.captured(2),
                               m.captured(1) == u"\""_s});
        }
    }
    return result;
}

QString where(const Include& include) {
    return u"src/%1:%2: #include %3"_s.arg(include.file).arg(include.line).arg(include.target);
}

TEST(IncludeEdges, EveryLayerIsKnown) {
    const QList<Include> includes = allIncludes();
    ASSERT_FALSE(includes.isEmpty()) << "no sources found under " << srcRoot().toStdString();
    for (const Include& include : includes)
        EXPECT_TRUE(allowedEdges().contains(layerOf(include.file)))
            << "a folder the layer table does not know: " << where(include).toStdString();
}

TEST(IncludeEdges, ProjectHeadersAreNamedWithTheirFolder) {
    for (const Include& include : allIncludes()) {
        if (!include.quoted || include.target.endsWith(u".moc"_s))
            continue;
        EXPECT_TRUE(include.target.contains(u'/'))
            << "write the folder of the header: " << where(include).toStdString();
        EXPECT_TRUE(QFile::exists(srcRoot() + u'/' + include.target))
            << "no such header under src/: " << where(include).toStdString();
    }
}

TEST(IncludeEdges, NoLayerIncludesOneAboveIt) {
    for (const Include& include : allIncludes()) {
        if (!include.quoted || !include.target.contains(u'/'))
            continue;
        const QString from = layerOf(include.file);
        const QString to = layerOf(include.target);
        if (from == to)
            continue;
        EXPECT_TRUE(allowedEdges().value(from).contains(to))
            << from.toStdString() << " must not include " << to.toStdString() << ": "
            << where(include).toStdString();
    }
}

TEST(IncludeEdges, CodeWithoutWindowsIncludesNoWidgets) {
    for (const Include& include : allIncludes()) {
        if (!nonVisualLayers.contains(layerOf(include.file)))
            continue;
        for (const QString& header : widgetHeaders)
            EXPECT_FALSE(include.target.startsWith(header))
                << "a widget header in code without windows: " << where(include).toStdString();
    }
}

TEST(IncludeEdges, WrappedLibrariesStayInTheirLayer) {
    for (const Include& include : allIncludes()) {
        for (auto it = wrappedLibraries().cbegin(); it != wrappedLibraries().cend(); ++it) {
            if (!include.target.startsWith(it.key()))
                continue;
            EXPECT_TRUE(it.value().contains(layerOf(include.file)))
                << "only " << it.value().join(u", "_s).toStdString() << " may include "
                << it.key().toStdString() << ": " << where(include).toStdString();
        }
    }
}

} // namespace
