// What the engine asks of the touch theme library, the service of member 7: where it looks for
// themes, and which themes it knows, for the check of the stations' themes at activation. The
// theme library's service implements it; without it the engine neither sets the folders nor
// judges the stations' themes.
#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

class TouchThemeAccess
{
public:
    virtual ~TouchThemeAccess() = default;

    // The project's working folder, whose own themes are then found; empty: none.
    virtual void setWorkingFolder(const QString& folder) = 0;
    // The folders searched for the installed themes.
    virtual void setSearchFolders(const QStringList& folders) = 0;
    virtual bool contains(const QUuid& themeId) const = 0;
    // Null when the library holds no theme.
    virtual QUuid defaultThemeId() const = 0;
    // The revision the library holds for the theme; -1 when it has no record of it.
    virtual int revision(const QUuid& themeId) const = 0;
};
