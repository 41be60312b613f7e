#include "appengine/style_hooks.h"
#include "appengine/theme_icon_hook.h"
#include "widgets/tovik_app_theme.h"
#include "widgets/tovik_style.h"
#include "zelkor_core/preferences.h"
#include "zelkor_core/software_version.h"

#include "support/settings_sandbox.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPixmapCache>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const QString appThemePreferenceKey = QStringLiteral("Preference/System/Theme");

class AppTheme : public SettingsSandboxTest
{
protected:
    AppTheme() : SettingsSandboxTest(QStringLiteral("Zelkor Theme Tests")) {}

    void SetUp() override
    {
        SettingsSandboxTest::SetUp();
        preferences = std::make_unique<Preferences>(organisationName, application,
                                                    SoftwareVersion(2, 0, 3, 0));
        preferences->registerPreference(0, appThemePreferenceKey, QStringLiteral("dark"));
        preferences->registerPreference(1, QStringLiteral("Preference/System/Language"),
                                        QStringLiteral("en"));
    }

    static QStringList searchList() { return QDir::searchPaths(QStringLiteral("vlrn")); }

    static const TovikStyle* applicationStyle()
    {
        return qobject_cast<const TovikStyle*>(QApplication::style());
    }

    std::unique_ptr<Preferences> preferences;
};

TEST_F(AppTheme, StartsInTheDarkTheme)
{
    const TovikAppTheme theme(preferences.get());
    EXPECT_EQ(searchList(), QStringList({QStringLiteral(":/dark"), QStringLiteral(":/")}));
    EXPECT_EQ(QDir::searchPaths(QStringLiteral("zelkor")), searchList());
    EXPECT_TRUE(QFile::exists(QStringLiteral("vlrn:/icons/add.svg")));
    EXPECT_TRUE(QFile::exists(QStringLiteral("zelkor:/zelkor_widgets/icons/undo.svg")));
    const TovikStyle* style = applicationStyle();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->colour(TovikStyle::Positive), QColor("#36DD42"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#1E2124"));
    EXPECT_EQ(QApplication::palette("QToolTip").color(QPalette::ToolTipBase), QColor("#414141"));
    EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
    const QFont font = QApplication::font();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 13.3);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(AppTheme, InstallsTheEnginesStyleHooks)
{
    const TovikAppTheme theme(preferences.get());
    EXPECT_FALSE(ThemeIconHook::icon(QStringLiteral("add")).isNull());
    // A variant whose file exists gives an icon, one without a file none.
    EXPECT_FALSE(ThemeIconHook::icon(QStringLiteral("add"), {{QIcon::Normal, QIcon::On}}).isNull());
    EXPECT_TRUE(
        ThemeIconHook::icon(QStringLiteral("delete"), {{QIcon::Normal, QIcon::On}}).isNull());
    EXPECT_EQ(StyleHooks::displayColour(QColor(Qt::transparent)), QColor("#414141"));
    EXPECT_EQ(StyleHooks::makeStripedBrush(4, Qt::red, Qt::blue, 1.0).texture().size(),
              QSize(8, 8));
}

TEST_F(AppTheme, SwitchingToLightLoadsTheLightPaletteAndSignalsOnce)
{
    TovikAppTheme theme(preferences.get());
    QSignalSpy changed(&theme, &TovikAppTheme::themeChanged);
    QPixmap cached(4, 4);
    cached.fill(Qt::red);
    QPixmapCache::insert(QStringLiteral("sty-theme-test"), cached);

    preferences->setValue(0, QStringLiteral("light"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(searchList(), QStringList({QStringLiteral(":/light"), QStringLiteral(":/")}));
    ASSERT_NE(applicationStyle(), nullptr);
    EXPECT_EQ(applicationStyle()->colour(QPalette::Disabled, TovikStyle::Positive),
              QColor("#EAEBED"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#F7F7F7"));
    QPixmap found;
    EXPECT_FALSE(QPixmapCache::find(QStringLiteral("sty-theme-test"), &found));

    // Another preference changes nothing.
    preferences->setValue(1, QStringLiteral("de"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(AppTheme, AnEmptyThemeSearchesTheRootAlone)
{
    preferences->setValue(0, QString());
    const TovikAppTheme theme(preferences.get());
    EXPECT_EQ(searchList(), QStringList({QStringLiteral(":/")}));
    ASSERT_NE(applicationStyle(), nullptr);
    for (int role = 0; role < TovikStyle::ColourRoleCount; ++role)
        EXPECT_FALSE(applicationStyle()->colour(TovikStyle::ColourRole(role)).isValid()) << role;
}

TEST_F(AppTheme, AThemeWithoutAFolderFallsBackToTheRoot)
{
    preferences->setValue(0, QStringLiteral("sepia"));
    const TovikAppTheme theme(preferences.get());
    EXPECT_EQ(searchList(), QStringList({QStringLiteral(":/sepia"), QStringLiteral(":/")}));
    EXPECT_TRUE(QFile::exists(QStringLiteral("vlrn:/icons/add_disabled.svg")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("vlrn:/icons/add.svg")));
}

TEST_F(AppTheme, TheFontsAreInTheResources)
{
    const TovikAppTheme theme(preferences.get());
    const QStringList fonts = QDir(QStringLiteral("vlrn:/fonts")).entryList();
    EXPECT_EQ(fonts, QStringList({QStringLiteral("dejavu_sans.ttf"),
                                  QStringLiteral("dejavu_sans_bold.ttf"),
                                  QStringLiteral("dejavu_sans_bold_oblique.ttf"),
                                  QStringLiteral("dejavu_sans_extra_light.ttf"),
                                  QStringLiteral("dejavu_sans_oblique.ttf")}));
}

// The number of fonts the application has registered itself (beside the system's) whose
// family is family.
int applicationFontsOf(const QString& family)
{
    int count = 0;
    for (int id = 0; id < 1000; ++id)
        count += QFontDatabase::applicationFontFamilies(id).contains(family) ? 1 : 0;
    return count;
}

TEST_F(AppTheme, TheFontsOfTheResourcesAreRegistered)
{
    // DejaVu Sans is also a system font, so only the application's own registrations tell.
    const int before = applicationFontsOf(QStringLiteral("DejaVu Sans"));
    const TovikAppTheme theme(preferences.get());
    EXPECT_EQ(applicationFontsOf(QStringLiteral("DejaVu Sans")) - before, 5);
}

// The override root is process-wide and never changes once set, so this runs in a child process.
TEST_F(AppTheme, AnOverrideFileIsSearchedFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString file = QCoreApplication::applicationDirPath() + "/override_theme.rcc";
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EXIT(
        {
            TovikAppTheme::setThemeOverride(file);
            const TovikAppTheme theme(preferences.get());
            const bool paths =
                searchList() == QStringList({QStringLiteral(":/theme/override_theme"),
                                             QStringLiteral(":/dark"), QStringLiteral(":/")});
            // The override's palette sets Window only; the rest comes from the palette it
            // replaces, which is the application palette of that moment.
            const bool window =
                QApplication::palette().color(QPalette::Window) == QColor("#123456");
            std::exit(paths && window ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
