// The preferences helper over a fresh, temporary settings store: the editors show the stored
// preferences, each edit is stored at once, the beta question follows the release feed address,
// and the helper has one page whose only button is "Close".
#include "helpers/preferences_helper.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "widgets/style_engine_services.h"
#include "widgets/tovik_app_theme.h"

#include "widgets/switch_control.h"
#include "zelkor_widgets/input/natural_time_edit_widget.h"

#include "support/settings_sandbox.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PreferencesHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearDefaultSettings();
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    }
    void TearDown() override
    {
        engine.reset();
        clearDefaultSettings();
    }

    TovikPreferences& preferences() { return engine->preferences(); }

    std::unique_ptr<TovikAppEngine> engine;
};

TEST_F(PreferencesHelperTest, NewInstallationShowsDarkSystemLanguageTwoSecondsAndNoBeta)
{
    PreferencesPropertyWidget widget(*engine);
    widget.ensurePolished();
    EXPECT_EQ(widget.themeCombo()->currentText(), QStringLiteral("Dark"));
    EXPECT_EQ(widget.themeCombo()->currentData().toString(), QStringLiteral("dark"));
    EXPECT_EQ(widget.languageCombo()->currentText(), QStringLiteral("Use system setting"));
    EXPECT_EQ(widget.languageCombo()->count(), 3);
    EXPECT_EQ(widget.fadeTimeEdit()->time(), 2000);
    EXPECT_FALSE(widget.betaSwitch()->isChecked());
    // The default build has no release feed: the beta question is hidden.
    EXPECT_TRUE(widget.betaLabel()->isHidden());
    EXPECT_TRUE(widget.betaSwitch()->isHidden());
}

TEST_F(PreferencesHelperTest, ChoosingAnItemStoresItsDataAtOnce)
{
    struct Case
    {
        uint id;
        QString data;
    };
    PreferencesPropertyWidget widget(*engine);
    widget.ensurePolished();
    const Case cases[] = {
        {TovikPreferences::Theme, QStringLiteral("light")},
        {TovikPreferences::Language, QStringLiteral("en-US")},
        {TovikPreferences::Language, QStringLiteral("en-GB")},
        {TovikPreferences::Language, QString()},
        {TovikPreferences::Theme, QStringLiteral("dark")},
    };
    for (const Case& c : cases) {
        QComboBox* combo =
            c.id == TovikPreferences::Theme ? widget.themeCombo() : widget.languageCombo();
        const int index = combo->findData(c.data, Qt::UserRole);
        ASSERT_GE(index, 0) << c.data.toStdString();
        emit combo->activated(index);
        EXPECT_EQ(preferences().value(c.id).toString(), c.data);
    }
}

TEST_F(PreferencesHelperTest, FadeTimeAndBetaSwitchStoreTheirValues)
{
    PreferencesPropertyWidget widget(*engine);
    widget.ensurePolished();
    emit widget.fadeTimeEdit()->timeChanged(3500);
    EXPECT_EQ(preferences().value(TovikPreferences::DefaultFadeTime).toLongLong(), 3500);
    widget.betaSwitch()->setChecked(true);
    EXPECT_TRUE(preferences().value(TovikPreferences::NotifyBetaReleases).toBool());
}

TEST_F(PreferencesHelperTest, EditorsFollowTheStoreAndUnknownValuesLeaveNoItem)
{
    PreferencesPropertyWidget widget(*engine);
    widget.ensurePolished();
    preferences().setValue(TovikPreferences::Theme, QStringLiteral("light"));
    EXPECT_EQ(widget.themeCombo()->currentText(), QStringLiteral("Light"));
    preferences().setValue(TovikPreferences::Language, QStringLiteral("en-US"));
    EXPECT_EQ(widget.languageCombo()->currentText(), QStringLiteral("English (United States)"));
    // Item data are compared exactly, case included.
    preferences().setValue(TovikPreferences::Theme, QStringLiteral("Light"));
    EXPECT_EQ(widget.themeCombo()->currentIndex(), -1);
    preferences().setValue(TovikPreferences::Language, QStringLiteral("fr-FR"));
    EXPECT_EQ(widget.languageCombo()->currentIndex(), -1);
    preferences().setValue(TovikPreferences::DefaultFadeTime, qlonglong(750));
    EXPECT_EQ(widget.fadeTimeEdit()->time(), 750);
}

TEST_F(PreferencesHelperTest, BetaQuestionShowsWithAReleaseFeed)
{
    QSettings().setValue(QStringLiteral("Online/ReleaseFeedAddress"),
                         QStringLiteral("https://releases.example.invalid/feed.json"));
    PreferencesPropertyWidget widget(*engine);
    widget.ensurePolished();
    EXPECT_FALSE(widget.betaLabel()->isHidden());
    EXPECT_FALSE(widget.betaSwitch()->isHidden());
}

TEST_F(PreferencesHelperTest, HelperHasOnePageClosedByClose)
{
    PreferencesHelper helper(*engine, nullptr);
    helper.ensurePolished();
    EXPECT_EQ(helper.title(), QStringLiteral("Preferences"));
    EXPECT_EQ(helper.finishButtonText(), QStringLiteral("Close"));
    ASSERT_TRUE(helper.hasPage(0));
    EXPECT_EQ(helper.page(0), helper.preferencesPage());
    EXPECT_EQ(helper.preferencesPage()->buttonMask(),
              HelperNavigationMask(HelperNavigation::Finish));
    EXPECT_EQ(helper.preferencesPage()->focusProxy(), helper.preferencesPage()->propertyWidget());
    EXPECT_EQ(helper.preferencesPage()->propertyWidget()->focusProxy(),
              helper.preferencesPage()->propertyWidget()->themeCombo());
}

// With the application's theme as the engine's member, choosing "Light" switches the theme at
// once, while the helper stays open and shows the new choice.
TEST(PreferencesHelperTheme, ChoosingLightSwitchesTheThemeWhileTheHelperIsOpen)
{
    clearDefaultSettings();
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    registerStyleEngineServices();
    {
        TovikAppEngine engine(nullptr, nullptr);
        TovikAppTheme* theme = engineAppTheme(engine);
        ASSERT_NE(theme, nullptr);
        PreferencesHelper helper(engine, nullptr);
        helper.show();
        QSignalSpy switched(theme, &TovikAppTheme::themeChanged);
        QComboBox* combo = helper.preferencesPage()->propertyWidget()->themeCombo();
        emit combo->activated(combo->findData(QStringLiteral("light"), Qt::UserRole));
        EXPECT_EQ(switched.count(), 1);
        EXPECT_EQ(QDir::searchPaths(QStringLiteral("vlrn")).value(0), QStringLiteral(":/light"));
        EXPECT_TRUE(helper.isVisible());
        EXPECT_EQ(combo->currentText(), QStringLiteral("Light"));
        helper.hide();
    }
    EngineServiceFactories::set(2, {});
    EngineServiceFactories::set(4, {});
    QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths);
    clearDefaultSettings();
}

} // namespace
