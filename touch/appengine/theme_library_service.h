// The application engine's touch theme library (member 7): it owns the library and answers the
// engine's questions about themes (search folders, the fallback theme and its revision) and the
// station operations' (a theme's revision and skins). The theme list (member 8) and the station
// runtime read the library itself.
#pragma once

#include "touch/base/theme_library.h"

#include "appengine/engine_service.h"
#include "appengine/touch_theme_access.h"

#include "operations/theme_library_access.h"

class ThemeLibraryService : public EngineService, public TouchThemeAccess, public ThemeLibraryAccess
{
public:
    explicit ThemeLibraryService(bool betaThemesAllowed);

    void setWorkingFolder(const QString& folder) override;
    void setSearchFolders(const QStringList& folders) override;
    bool contains(const QUuid& themeId) const override;
    QUuid defaultThemeId() const override;
    int revision(const QUuid& themeId) const override;
    std::optional<Theme> findTheme(const QUuid& uuid) const override;

    const Touch::ThemeLibrary& library() const { return m_library; }

private:
    Touch::ThemeLibrary m_library;
};
