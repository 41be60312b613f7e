#include "theme_folder.h"

#include <QDir>
#include <QFile>

namespace {

void writeThemeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

} // namespace

ThemeFolder::ThemeFolder(const QByteArray& paletteText)
    : m_savedPaths(QDir::searchPaths(QStringLiteral("vlrn")))
{
    QDir folder(m_folder.path());
    folder.mkpath(QStringLiteral("theme"));
    folder.mkpath(QStringLiteral("icons"));
    writeThemeFile(folder.filePath(QStringLiteral("theme/palette.csv")), paletteText);
    QDir::setSearchPaths(QStringLiteral("vlrn"), {m_folder.path()});
}

ThemeFolder::~ThemeFolder()
{
    QDir::setSearchPaths(QStringLiteral("vlrn"), m_savedPaths);
}

void ThemeFolder::addIcon(const QString& name)
{
    writeThemeFile(QDir(m_folder.path()).filePath(QStringLiteral("icons/%1.svg").arg(name)),
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                   "<rect width=\"16\" height=\"16\" fill=\"#ff0000\"/></svg>");
}
