#include "widgets/tovik_app_theme.h"

#include "appengine/style_hooks.h"
#include "appengine/theme_icon_hook.h"
#include "widgets/theme_brushes.h"
#include "widgets/theme_icons.h"
#include "widgets/theme_resources.h"
#include "widgets/tovik_style.h"
#include "zelkor_core/preferences.h"
#include "zelkor_widgets/kit_resources.h"
#include "zelkor_widgets/kit_utilities.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPixmapCache>
#include <QResource>
#include <QToolTip>

namespace {

constexpr uint themePreferenceId = 0;

QString& themeOverrideRoot()
{
    static QString root;
    return root;
}

} // namespace

TovikAppTheme::TovikAppTheme(Preferences* preferences) : m_preferences(preferences)
{
    registerThemeResources();
    registerKitResources();
    // The engine's services reach the themed icons, display colours and striped brushes through
    // these hooks.
    ThemeIconHook::install([](const QString& name, const ThemeIconHook::Variants& variants) {
        return createThemeIcon(name, variants);
    });
    StyleHooks::installDisplayColour(&displayColour);
    StyleHooks::installStripedBrush(&hatchBrush);
    if (m_preferences)
        connect(m_preferences, &Preferences::valueChanged, this,
                [this](uint id, const QVariant&) { onPreferenceChanged(id); });
    updateSearchPaths();
    loadFonts();
    applyStyle();
}

TovikAppTheme::~TovikAppTheme() = default;

void TovikAppTheme::setThemeOverride(const QString& path)
{
    const QString root = QStringLiteral("/theme");
    QResource::registerResource(path, root);
    themeOverrideRoot() = root + QLatin1Char('/') + QFileInfo(path).baseName();
}

void TovikAppTheme::onPreferenceChanged(uint id)
{
    if (id != themePreferenceId)
        return;
    updateSearchPaths();
    applyStyle();
}

void TovikAppTheme::updateSearchPaths()
{
    QStringList paths{QStringLiteral(":/")};
    const QString theme =
        m_preferences ? m_preferences->value(themePreferenceId).toString() : QString();
    if (!theme.isEmpty())
        paths.prepend(QStringLiteral(":/") + theme);
    if (!themeOverrideRoot().isEmpty())
        paths.prepend(QLatin1Char(':') + themeOverrideRoot());
    QDir::setSearchPaths(QStringLiteral("vlrn"), paths);
    QDir::setSearchPaths(QStringLiteral("zelkor"), paths);
}

void TovikAppTheme::loadFonts()
{
    const QFileInfoList fonts = QDir(QStringLiteral("vlrn:/fonts")).entryInfoList();
    for (const QFileInfo& font : fonts)
        loadApplicationFont(font.absoluteFilePath());
}

void TovikAppTheme::applyStyle()
{
    QPixmapCache::clear();
    auto* style = new TovikStyle;
    const QPalette palette = style->standardPalette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    QApplication::setStyle(style);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo,
                                   style->isEffectEnabled(Qt::UI_AnimateCombo));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(13.3);
    QApplication::setFont(font);
    emit themeChanged();
}
