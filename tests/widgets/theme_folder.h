// A temporary theme folder for style tests: a palette file and icon files in a temporary
// directory that the "vlrn" search path points to while the object lives.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ThemeFolder
{
public:
    explicit ThemeFolder(const QByteArray& paletteText);
    ~ThemeFolder();
    ThemeFolder(const ThemeFolder&) = delete;
    ThemeFolder& operator=(const ThemeFolder&) = delete;

    // Writes "icons/<name>.svg" with a small filled square.
    void addIcon(const QString& name);

private:
    QTemporaryDir m_folder;
    QStringList m_savedPaths;
};
