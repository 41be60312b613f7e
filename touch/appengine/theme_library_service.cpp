#include "touch/appengine/theme_library_service.h"

ThemeLibraryService::ThemeLibraryService(bool betaThemesAllowed) : m_library(betaThemesAllowed) {}

void ThemeLibraryService::setWorkingFolder(const QString& folder)
{
    m_library.setWorkingFolder(folder);
}

void ThemeLibraryService::setSearchFolders(const QStringList& folders)
{
    m_library.loadFromFolders(folders);
}

bool ThemeLibraryService::contains(const QUuid& themeId) const
{
    return m_library.contains(themeId);
}

QUuid ThemeLibraryService::defaultThemeId() const
{
    return m_library.defaultThemeId();
}

int ThemeLibraryService::revision(const QUuid& themeId) const
{
    const Touch::ThemeDescription* theme = m_library.find(themeId);
    return theme ? theme->revision : -1;
}

std::optional<ThemeLibraryAccess::Theme> ThemeLibraryService::findTheme(const QUuid& uuid) const
{
    const Touch::ThemeDescription* description = m_library.find(uuid);
    if (!description)
        return std::nullopt;
    Theme theme{description->uuid, description->revision, description->name, {}};
    for (const Touch::ThemeDescription::Skin& skin : description->skins)
        theme.skinIds.push_back(skin.id);
    return theme;
}
