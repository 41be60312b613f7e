// Every theme icon the program's code asks for by name ships in both themes' resources: an icon
// that is missing leaves its tool bar button as a text, which pushes the bar's later entries
// behind its overflow arrow (the background editor's order buttons did).
#include "program_source_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

const QDir sourceRoot()
{
    return QDir(QStringLiteral(APP_TESTS_SOURCE_DIR "/../.."));
}

// The files the theme's resource file lists, as their paths inside it.
QSet<QString> themeResourceFiles(const QDir& root)
{
    QSet<QString> files;
    QFile qrc(root.absoluteFilePath(QStringLiteral("resources/theme/tovik_theme.qrc")));
    if (!qrc.open(QIODevice::ReadOnly))
        return files;
    const QRegularExpression entry(QStringLiteral("<file>([^<]+)</file>"));
    for (auto it = entry.globalMatch(QString::fromUtf8(qrc.readAll())); it.hasNext();)
        files.insert(it.next().captured(1));
    return files;
}

// The icon names the program's own sources hand to createThemeIcon.
QSet<QString> requestedIconNames(const QDir& root)
{
    const QRegularExpression call(QStringLiteral("createThemeIcon\\(\\s*u\"([a-z0-9_]+)\""));
    QSet<QString> names;
    for (const QString& folder : programSourceFolders(root)) {
        QDirIterator files(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (auto it = call.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();)
                names.insert(it.next().captured(1));
        }
    }
    return names;
}

TEST(ThemeIconsShipped, EveryIconTheCodeNamesIsInBothThemes)
{
    const QDir root = sourceRoot();
    const QSet<QString> files = themeResourceFiles(root);
    ASSERT_FALSE(files.isEmpty());
    const QSet<QString> names = requestedIconNames(root);
    ASSERT_GT(names.size(), 20);
    QStringList missing;
    for (const QString& name : names)
        for (const QString theme : {QStringLiteral("dark"), QStringLiteral("light")}) {
            // The icon folder is searched in the theme's own folder first, then the shared one.
            const QString own = theme + QStringLiteral("/icons/") + name + QStringLiteral(".svg");
            const QString shared = QStringLiteral("icons/") + name + QStringLiteral(".svg");
            const QString found = files.contains(own) ? own : files.contains(shared) ? shared : QString();
            if (found.isEmpty() ||
                !QFile::exists(root.absoluteFilePath(QStringLiteral("resources/theme/") + found)))
                missing << theme + QLatin1Char('/') + name;
        }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

} // namespace
