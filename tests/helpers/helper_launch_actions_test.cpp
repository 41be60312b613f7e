// The engine's helper launch actions: the table of texts, tool tips and icons, the creation and
// destruction order, the project actions that follow activation, the visibility that follows the
// GUI features, the disabled actions of helpers not in this version, and a trigger that opens its
// helper from a queued call over the framework's default parent.
#include "configure_outputs_helper_test.h"

#include "helpers/helper_launch_actions.h"
#include "helpers/helper_launch_actions_service.h"

#include "widgets/theme_resources.h"
#include "widgets/util/helper/helper_widget.h"

#include "appengine/gui_features_manager.h"
#include "appengine/helper_launch_action_access.h"

#include "model/gui_feature.h"
#include "model/gui_features.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <set>
#include <utility>

namespace {

const QString notAvailable = QStringLiteral("Not available in this version yet.");

class LaunchActionsTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override { registerHelperLaunchActionsService(); }

    HelperLaunchActions& actions() const { return *engineHelperLaunchActions(*engine); }
    QAction* action(int index) const { return actions().action(index); }

    // Every feature on Auto, then the given states.
    void setFeatures(std::initializer_list<std::pair<int, int>> states)
    {
        GuiFeatures features;
        for (int i = 0; i < GuiFeatureCount; ++i)
            features.setState(i, GuiFeatures::Auto);
        for (const auto& [feature, state] : states)
            features.setState(feature, state);
        engine->guiFeaturesManager().update(features);
    }

    std::set<int> visible() const
    {
        std::set<int> shown;
        for (int index = 0; index < HelperLaunchActions::actionCount; ++index)
            if (action(index)->isVisible())
                shown.insert(index);
        return shown;
    }

    static std::set<int> allBut(std::initializer_list<int> hidden)
    {
        std::set<int> shown;
        for (int index = 0; index < HelperLaunchActions::actionCount; ++index)
            shown.insert(index);
        for (int index : hidden)
            shown.erase(index);
        return shown;
    }
};

struct TextCase
{
    int index;
    const char* text;
    const char* description;
    const char* icon;
    bool available;
};

const TextCase textCases[] = {
    {0, "Configure...", "Modify canvas properties and settings", "settings", false},
    {1, "Configure fixture library...", "Add or remove fixture types used in the project",
     "configure_fixture_models", true},
    {2, "", "", nullptr, true},
    {3, "Configure Interactions...",
     "Manage controller responses to inputs and messages with other hardware and systems",
     "configure_interactions", true},
    {4, "Configure outputs", "Select which lighting protocols to output", "settings", true},
    {5, "Configure Tags...", "Add and modify tags to initiate lighting changes", "configure_tags",
     true},
    {6, "Edit Project Properties...", "", nullptr, true},
    {7, "Configure Schedule...", "Set the project schedule in a calendar view",
     "configure_schedule", true},
    {8, "Set Location...",
     "Set the installation location used to calculate local time, sunrise and sunset",
     "set_location", true},
    {9, "Tag Scenes...", "Apply tags to scenes", "tag", true},
    {10, "Tag Scenes...", "Apply tags to scenes", "tag", true},
    {11, "Tag Scenes...", "Apply tags to scenes", "tag", true},
    {12, "Configure Simple Ethernet API...", "", nullptr, true},
};

TEST_F(LaunchActionsTest, EveryActionHasItsTextToolTipAndAvailability)
{
    for (const TextCase& c : textCases) {
        SCOPED_TRACE(c.index);
        QAction* launch = action(c.index);
        ASSERT_NE(launch, nullptr);
        EXPECT_EQ(engineHelperLaunchAction(*engine, c.index), launch);
        EXPECT_EQ(launch->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(actions().isAvailable(c.index), c.available);
        // A hidden action (6 and 12 before activation) is disabled by Qt as well.
        EXPECT_EQ(launch->isEnabled(), c.available && launch->isVisible());
        // A helper not in this version says so instead of describing itself.
        if (!c.available)
            EXPECT_EQ(launch->toolTip(), notAvailable);
        else if (*c.description)
            EXPECT_EQ(launch->toolTip(), QString::fromLatin1(c.description));
        else
            EXPECT_NE(launch->toolTip(), notAvailable);
        if (QString::fromLatin1(c.text).endsWith(QLatin1String("...")))
            EXPECT_EQ(launch->iconText(), launch->text());
        EXPECT_EQ(launch->parent(), nullptr);
    }
    // The GUI features action gets nothing to show from the table.
    EXPECT_TRUE(action(2)->toolTip().isEmpty());
    EXPECT_TRUE(action(2)->icon().isNull());
    EXPECT_EQ(actions().action(-1), nullptr);
    EXPECT_EQ(actions().action(13), nullptr);
    EXPECT_EQ(engineHelperLaunchAction(*engine, 13), nullptr);
}

TEST_F(LaunchActionsTest, IconsComeFromBothThemesAndTheTableLeavesSomeWithout)
{
    registerThemeResources();
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        QDir::setSearchPaths(QStringLiteral("vlrn"),
                             {QStringLiteral(":/") + QLatin1String(theme), QStringLiteral(":/")});
        actions().updateIcons();
        for (const TextCase& c : textCases) {
            SCOPED_TRACE(c.index);
            EXPECT_EQ(action(c.index)->icon().isNull(), c.icon == nullptr);
            if (c.icon)
                EXPECT_TRUE(QFile::exists(QStringLiteral("vlrn:/icons/") + QLatin1String(c.icon) +
                                          QStringLiteral(".svg")));
        }
        // The canvas action has a file of its own for its disabled look.
        EXPECT_TRUE(QFile::exists(QStringLiteral("vlrn:/icons/settings_disabled.svg")));
    }
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
}

TEST_F(LaunchActionsTest, CreatedInTheOrderOfTheTableWithInteractionsFirst)
{
    EXPECT_EQ(actions().creationOrder(),
              (std::vector<int>{3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(LaunchActionsTest, DestroyedFromTwelveDownToZero)
{
    std::vector<int> destroyed;
    {
        HelperLaunchActions own(*engine);
        for (int index = 0; index < HelperLaunchActions::actionCount; ++index)
            QObject::connect(own.action(index), &QObject::destroyed,
                             [&destroyed, index] { destroyed.push_back(index); });
    }
    EXPECT_EQ(destroyed, (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(LaunchActionsTest, ProjectActionsFollowActivationAndEverythingElseStartsVisible)
{
    // Before the first feature report.
    EXPECT_EQ(visible(), allBut({6, 12}));
    activate();
    // The project's own switches decide the rest from here.
    EXPECT_TRUE(action(6)->isVisible() && action(12)->isVisible());
    // Shown, the project properties and Simple Ethernet API actions can be used.
    EXPECT_TRUE(action(6)->isEnabled());
    EXPECT_TRUE(action(12)->isEnabled());
    deactivate();
    EXPECT_FALSE(action(6)->isVisible() || action(12)->isVisible());

    actions().setProjectActionsVisible(true);
    EXPECT_TRUE(action(6)->isVisible() && action(12)->isVisible());
    actions().hideProjectActions();
    EXPECT_FALSE(action(6)->isVisible() || action(12)->isVisible());
}

struct FeatureCase
{
    const char* name;
    int feature;
    std::set<int> hidden;
};

void PrintTo(const FeatureCase& c, std::ostream* out)
{
    *out << c.name;
}

class LaunchActionsFeatureTest : public LaunchActionsTest,
                                 public ::testing::WithParamInterface<FeatureCase>
{
};

TEST_P(LaunchActionsFeatureTest, FeatureOffHidesItsActionsAndOnShowsThemAgain)
{
    const FeatureCase& c = GetParam();
    activate();
    setFeatures({{c.feature, GuiFeatures::Disabled}});
    std::set<int> shown = allBut({});
    for (int index : c.hidden)
        shown.erase(index);
    EXPECT_EQ(visible(), shown);

    // Back on, in either of its two not-off states, everything it hid comes back.
    for (int state : {int(GuiFeatures::Enabled), int(GuiFeatures::Auto)}) {
        setFeatures({{c.feature, GuiFeatures::Disabled}});
        setFeatures({{c.feature, state}});
        EXPECT_EQ(visible(), allBut({})) << state;
    }
}

INSTANTIATE_TEST_SUITE_P(Features, LaunchActionsFeatureTest,
                         ::testing::Values(FeatureCase{"Interactions", FeatureInteractions, {3}},
                                           FeatureCase{"Tags", FeatureTags, {5, 9, 10, 11}},
                                           FeatureCase{"Scheduling", FeatureScheduling, {7, 8}},
                                           FeatureCase{"Stations", FeatureStations, {}}),
                         [](const ::testing::TestParamInfo<FeatureCase>& info) {
                             return info.param.name;
                         });

TEST_F(LaunchActionsTest, UnavailableActionsStayDisabledThroughFeatureChanges)
{
    setFeatures({{FeatureTags, GuiFeatures::Disabled}});
    setFeatures({{FeatureTags, GuiFeatures::Enabled}});
    for (const TextCase& c : textCases)
        EXPECT_EQ(action(c.index)->isEnabled(), c.available && action(c.index)->isVisible())
            << c.index;
}

// A trigger over the configure-outputs helper's own set-up.
class LaunchActionsOpenTest : public ConfigureOutputsTest::HelperFixture
{
protected:
    void registerServices() override
    {
        ConfigureOutputsTest::HelperFixture::registerServices();
        registerHelperLaunchActionsService();
    }
};

TEST_F(LaunchActionsOpenTest, TriggerOpensTheHelperFromAQueuedCallOverTheDefaultParent)
{
    QWidget window;
    window.resize(1000, 800);
    window.show();
    QWidget* const savedParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &window;

    QAction* outputs = engineHelperLaunchAction(*engine, 4);
    ASSERT_NE(outputs, nullptr);
    outputs->trigger();
    // Nothing opens before the event loop runs again.
    EXPECT_TRUE(window.findChildren<ConfigureOutputsHelper*>().isEmpty());

    QPointer<ConfigureOutputsHelper> opened;
    bool found = false;
    bool overWindow = false;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        opened = window.findChild<ConfigureOutputsHelper*>();
        if (!opened)
            return;
        found = true;
        overWindow = opened->parentWidget() == &window;
        modal = opened->isVisible() && opened->isModal();
        opened->reject();
    });
    QApplication::processEvents();
    QApplication::processEvents();
    HelperWidget::defaultParent = savedParent;

    // It covered the default parent, ran modally and was gone as soon as it was closed.
    ASSERT_TRUE(found);
    EXPECT_TRUE(overWindow);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(opened.isNull());
    EXPECT_TRUE(window.findChildren<ConfigureOutputsHelper*>().isEmpty());
}

} // namespace
