// Makes the selected touch theme's resources reachable from QML: registers the theme's compiled
// resource file under a root named after its uuid, falls back to the library's default theme
// when the wanted one is missing, and answers the orientation the theme forces. The file is read
// into memory, checked and registered from there, so that a theme file replaced on disk while the
// project is open cannot pull the resources from under the program.
#pragma once

#include "model/interface/touch_types.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUuid>

namespace Touch {

class ThemeLibrary;

class ThemeManager : public QObject
{
    Q_OBJECT

public:
    explicit ThemeManager(const ThemeLibrary* themes, QObject* parent = nullptr);
    ~ThemeManager() override;

    void setTheme(const QUuid& wanted);
    void loadTheme(const QUuid& theme);
    void unloadTheme();

    // "/" and the uuid without braces while a theme is registered; empty otherwise.
    QString resourceRoot() const { return m_resourceRoot; }
    QString resourceFile() const { return m_resourceFile; }
    // Null when the fallback theme is loaded or nothing is.
    QUuid currentTheme() const { return m_currentTheme; }
    Orientation orientationOverride() const;

private:
    const ThemeLibrary* m_themes = nullptr;
    QString m_resourceFile;
    // The registered bytes; Qt reads them in place until they are unregistered, and after that
    // while a resource made from them is still held (they are then kept to the end).
    QByteArray m_resourceData;
    QString m_resourceRoot;
    QUuid m_currentTheme;
};

} // namespace Touch
