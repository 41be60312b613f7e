#include "touch/models/theme_manager.h"

#include "touch/base/theme_description.h"
#include "touch/base/theme_library.h"
#include "touch/base/theme_resource_check.h"

#include <QFile>
#include <QList>
#include <QResource>

#include <utility>

namespace Touch {

namespace {

// The bytes of themes that Qt still reads after they were unregistered: a QResource or an open
// resource file made from the theme holds Qt's tree, which reads them in place until it goes.
// Qt does not say when that is, so they are kept until the program ends.
QList<QByteArray>& bytesStillRead()
{
    static auto* kept = new QList<QByteArray>;
    return *kept;
}

} // namespace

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
    unloadTheme();
    const QString path = m_themes ? m_themes->rccPath(theme) : QString();
    if (path.isEmpty())
        return;
    // Checked again here, on the very bytes registered: the file may have changed since the
    // library was loaded.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > ThemeResourceCheck::maxFileBytes)
        return;
    QByteArray bytes = file.readAll();
    if (!ThemeResourceCheck::problem(bytes).isEmpty())
        return;
    const QString root = QLatin1Char('/') + theme.toString(QUuid::WithoutBraces);
    if (!QResource::registerResource(reinterpret_cast<const uchar*>(bytes.constData()), root))
        return;
    m_resourceData = std::move(bytes);
    m_resourceFile = path;
    m_resourceRoot = root;
}

void ThemeManager::unloadTheme()
{
    if (m_resourceFile.isEmpty())
        return;
    // False when the tree is still held by Qt: it still reads the bytes, which then stay.
    if (!QResource::unregisterResource(reinterpret_cast<const uchar*>(m_resourceData.constData()),
                                       m_resourceRoot))
        bytesStillRead().append(m_resourceData);
    m_resourceData.clear();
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
