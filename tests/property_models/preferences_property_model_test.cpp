// The preferences property model over a fresh, temporary settings store: the four ids it lists,
// values read and stored through the preferences, change signals and the flags of the
// beta-release question with and without a release feed address.
#include "property_models/preferences_property_model.h"

#include "appengine/tovik_preferences.h"

#include "support/settings_sandbox.h"

#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Flags = AbstractPropertyModel::Flags;
const Flags editable = AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible;
const QString feedKey = QStringLiteral("Online/ReleaseFeedAddress");

class PreferencesPropertyModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearDefaultSettings();
        preferences = std::make_unique<TovikPreferences>();
        model = std::make_unique<PreferencesPropertyModel>(preferences.get());
    }
    void TearDown() override
    {
        model.reset();
        preferences.reset();
        clearDefaultSettings();
    }

    std::unique_ptr<TovikPreferences> preferences;
    std::unique_ptr<PreferencesPropertyModel> model;
};

TEST_F(PreferencesPropertyModelTest, ListsThemeLanguageBetaAndFadeTimeWithTheirDefaults)
{
    EXPECT_EQ(model->propertyIds(), (std::vector<int>{0, 1, 9, 10}));
    EXPECT_EQ(model->value(0).toString(), QStringLiteral("dark"));
    EXPECT_EQ(model->value(1).toString(), QString());
    EXPECT_FALSE(model->value(9).toBool());
    EXPECT_EQ(model->value(10).toLongLong(), 2000);
    EXPECT_TRUE(model->text().isEmpty());
}

TEST_F(PreferencesPropertyModelTest, UnregisteredIdsReadInvalid)
{
    for (int id : {-1, 12, 99})
        EXPECT_FALSE(model->value(id).isValid()) << id;
}

TEST_F(PreferencesPropertyModelTest, SetValueStoresThroughThePreferencesAndSignals)
{
    struct Case
    {
        int id;
        QVariant value;
    };
    const Case cases[] = {
        {0, QStringLiteral("light")},
        {1, QStringLiteral("en-US")},
        {9, true},
        {10, qlonglong(4500)},
    };
    for (const Case& c : cases) {
        QSignalSpy spy(model.get(), &AbstractPropertyModel::valueChanged);
        EXPECT_TRUE(model->setValue(c.id, c.value)) << c.id;
        EXPECT_EQ(preferences->value(uint(c.id)), c.value) << c.id;
        EXPECT_EQ(model->value(c.id), c.value) << c.id;
        ASSERT_EQ(spy.count(), 1) << c.id;
        EXPECT_EQ(spy.at(0).at(0).toInt(), c.id);
    }
    // Storing the same value again changes nothing and still answers true.
    QSignalSpy spy(model.get(), &AbstractPropertyModel::valueChanged);
    EXPECT_TRUE(model->setValue(0, QStringLiteral("light")));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(PreferencesPropertyModelTest, ChangesMadeElsewhereReachTheModel)
{
    QSignalSpy spy(model.get(), &AbstractPropertyModel::valueChanged);
    preferences->setValue(TovikPreferences::Theme, QStringLiteral("light"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
    EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("light"));
}

TEST_F(PreferencesPropertyModelTest, BetaQuestionIsHiddenWithoutReleaseFeed)
{
    for (int id : {0, 1, 10})
        EXPECT_EQ(model->flags(id), editable) << id;
    EXPECT_EQ(model->flags(9), Flags(AbstractPropertyModel::Enabled));

    QSettings().setValue(feedKey, QStringLiteral("https://releases.example.invalid/feed.json"));
    for (int id : {0, 1, 9, 10})
        EXPECT_EQ(model->flags(id), editable) << id;
}

} // namespace
