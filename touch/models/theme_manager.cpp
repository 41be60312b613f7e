#include "touch/models/theme_manager.h"

#include "touch/base/theme_description.h"
#include "touch/base/theme_library.h"
#include "touch/base/theme_resource_check.h"

#include <QResource>

namespace Touch {

ThemeManager::ThemeManager(const ThemeLibrary* themes, QObject* parent)
    : QObject(parent), m_themes(themes)
{
}

ThemeManager::~ThemeManager()
{
    unloadTheme();
}

void ThemeManager::setTheme(const QUuid& wanted)
{
    if (m_themes && m_themes->contains(wanted)) {
        loadTheme(wanted);
        m_currentTheme = wanted;
        return;
    }
    loadTheme(m_themes ? m_themes->defaultThemeId() : QUuid());
    m_currentTheme = QUuid();
}

void ThemeManager::loadTheme(const QUuid& theme)
{
    m_resourceFile = m_themes ? m_themes->rccPath(theme) : QString();
    if (m_resourceFile.isEmpty())
        return;
    // Checked again here: the file may have changed since the library was loaded.
    if (!ThemeResourceCheck::problemOfFile(m_resourceFile).isEmpty()) {
        m_resourceFile.clear();
        return;
    }
    m_resourceRoot = QLatin1Char('/') + theme.toString(QUuid::WithoutBraces);
    QResource::registerResource(m_resourceFile, m_resourceRoot);
}

void ThemeManager::unloadTheme()
{
    if (m_resourceFile.isEmpty())
        return;
    QResource::unregisterResource(m_resourceFile, m_resourceRoot);
    m_resourceFile.clear();
    m_resourceRoot.clear();
    m_currentTheme = QUuid();
}

Orientation ThemeManager::orientationOverride() const
{
    const ThemeDescription* theme =
        (m_themes && !m_currentTheme.isNull()) ? m_themes->find(m_currentTheme) : nullptr;
    return theme ? theme->orientationOverride : Orientation::Unspecified;
}

} // namespace Touch
