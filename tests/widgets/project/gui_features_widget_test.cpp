// The feature switches widget over a project database with usage records: its rows, the
// states its switches report, refresh without signals, the in-use and "Active" rules, the
// logic-error line for Auto without an Auto segment, and rows shown and hidden.
#include "widgets/project/abstract_gui_features_widget_builder.h"
#include "widgets/project/abstract_gui_features_widget_config.h"
#include "widgets/project/gui_feature_texts.h"
#include "widgets/project/gui_features_widget.h"

#include "usage_tracker/usage_tracker_fixture.h"

#include "appengine/gui_features_manager.h"
#include "model/gui_features.h"
#include "zelkor_core/debug_print.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Groups 0 [5, 5 again] and 2 [41, 60], then group 0 again: one heading each, one row each
// for 5 and 41, none for 60.
class SwitchesTestBuilder : public AbstractGuiFeaturesWidgetBuilder
{
public:
    using AbstractGuiFeaturesWidgetBuilder::AbstractGuiFeaturesWidgetBuilder;

protected:
    void populate() override
    {
        addGroup(0);
        addFeature(FeatureDali);
        addFeature(FeatureDali);
        addGroup(2);
        addFeature(FeatureStations);
        addFeature(60);
        addGroup(0);
    }
    QFont groupFont() const override
    {
        QFont font;
        font.setPointSize(13);
        return font;
    }
};

class SwitchesTestConfig : public AbstractGuiFeaturesWidgetConfig
{
public:
    std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> createBuilder() override
    {
        if (!widget())
            return nullptr;
        return std::make_unique<SwitchesTestBuilder>(widget());
    }
    void built() override { ++builtCalls; }
    bool showActive(int feature) const override { return noActive.count(feature) == 0; }
    bool canDisable(int feature) const override { return locked.count(feature) == 0; }
    std::uint8_t brandColumn() const override { return 0; }

    int builtCalls = 0;
    std::set<int> noActive;
    std::set<int> locked;
};

std::vector<std::string>& capturedPrints()
{
    static std::vector<std::string> prints;
    return prints;
}

void capturePrint(const char* text)
{
    capturedPrints().emplace_back(text);
}

class GuiFeaturesWidgetTest : public UsageTest::TrackerDatabaseTest
{
protected:
    void SetUp() override
    {
        UsageTest::TrackerDatabaseTest::SetUp();
        edit([] {
            Archive::ObjectId id = GuiFeatures::singletonId;
            Archive::addObject(getArrayIdForType<GuiFeatures>(), id,
                               Archive::ObjectPtr<GuiFeatures>::create());
        });
        setStates({{FeatureDali, GuiFeatures::Disabled}, {FeatureStations, GuiFeatures::Disabled}});
        auto owned = std::make_unique<SwitchesTestConfig>();
        config = owned.get();
        widget = std::make_unique<GuiFeaturesWidget>(manager, std::move(owned));
        widget->refresh(findGuiFeatures().get());
    }

    void TearDown() override
    {
        widget.reset();
        UsageTest::TrackerDatabaseTest::TearDown();
    }

    // Commits the states and lets the manager recompute, as the database's change signal does.
    void setStates(std::initializer_list<std::pair<int, int>> states)
    {
        edit([&states] {
            auto features = Archive::editObject<GuiFeatures>(GuiFeatures::singletonId);
            for (const auto& [feature, state] : states)
                features->setState(feature, state);
        });
        manager.update(*findGuiFeatures());
    }

    void recompute() { manager.update(*findGuiFeatures()); }

    FeatureControl* control(int feature) const { return widget->featureControl(feature); }
    QLabel* active(int feature) const { return widget->featureRows().at(feature).active; }

    static void clickSegment(FeatureControl* control, int index)
    {
        control->updateSegmentGeometries();
        const auto& segment = control->segmentList().at(std::size_t(index));
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(segment.x + segment.width / 2), control->height() / 2));
    }

    GuiFeaturesManager manager;
    SwitchesTestConfig* config = nullptr;
    std::unique_ptr<GuiFeaturesWidget> widget;
};

TEST_F(GuiFeaturesWidgetTest, ExplanationsHeadingsAndOneRowPerListedFeature)
{
    EXPECT_EQ(config->widget(), widget.get());
    EXPECT_EQ(config->builtCalls, 1);
    ASSERT_EQ(widget->explanationLabels().size(), 3u);
    EXPECT_EQ(widget->explanationLabels()[0]->text(),
              QStringLiteral("Enable the project features that you need."));
    EXPECT_EQ(widget->explanationLabels()[1]->text(),
              QStringLiteral("Enabled features are always available.\nDisabled features are "
                             "never available.\nFeatures set to Auto will be made available as "
                             "they are needed."));
    EXPECT_EQ(widget->explanationLabels()[2]->text(),
              QStringLiteral("Hover over the feature name for a description of the feature."));
    QGridLayout* grid = widget->grid();
    ASSERT_NE(grid, nullptr);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    for (int i = 0; i < 3; ++i) {
        grid->getItemPosition(grid->indexOf(widget->explanationLabels()[std::size_t(i)]), &row,
                              &column, &rowSpan, &columnSpan);
        EXPECT_EQ(std::vector<int>({row, column, rowSpan, columnSpan}),
                  std::vector<int>({i, 0, 1, 3}));
        EXPECT_TRUE(widget->explanationLabels()[std::size_t(i)]->wordWrap());
    }

    ASSERT_EQ(widget->groupLabels().size(), 2u);
    EXPECT_EQ(widget->groupLabels().at(0)->text(), QStringLiteral("Protocols"));
    EXPECT_EQ(widget->groupLabels().at(0)->font().pointSize(), 13);
    EXPECT_EQ(widget->groupLabels().at(2)->text(), QStringLiteral("Devices"));

    // 60 from a damaged project gets no switch.
    ASSERT_EQ(widget->featureRows().size(), 2u);
    EXPECT_EQ(control(60), nullptr);
    const GuiFeatureRow& dali = widget->featureRows().at(FeatureDali);
    EXPECT_EQ(dali.name->text(), QStringLiteral("DALI"));
    EXPECT_EQ(dali.name->toolTip(), guiFeatureDescription(FeatureDali, 0));
    EXPECT_EQ(dali.name->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(dali.active->text(), QStringLiteral("Active"));
    grid->getItemPosition(grid->indexOf(dali.control), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(column, 1);
    grid->getItemPosition(grid->indexOf(widget->featureRows().at(FeatureStations).active), &row,
                          &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(grid->rowStretch(7), 1);
    EXPECT_EQ(grid->columnStretch(2), 1);
}

TEST_F(GuiFeaturesWidgetTest, SegmentsCarryTheStates)
{
    struct Case
    {
        int feature;
        std::vector<QString> texts;
        std::vector<int> data;
    };
    const std::vector<Case> cases = {
        {FeatureDali,
         {QStringLiteral("Disabled"), QStringLiteral("Auto"), QStringLiteral("Enabled")},
         {0, 1, 2}},
        {FeatureStations, {QStringLiteral("Disabled"), QStringLiteral("Enabled")}, {0, 2}},
    };
    for (const Case& c : cases) {
        FeatureControl* switchControl = control(c.feature);
        ASSERT_NE(switchControl, nullptr);
        EXPECT_EQ(switchControl->hasAuto(), c.data.size() == 3u);
        EXPECT_EQ(switchControl->minimumWidth(), 150);
        ASSERT_EQ(switchControl->count(), int(c.texts.size()));
        for (int i = 0; i < switchControl->count(); ++i) {
            EXPECT_EQ(switchControl->itemText(i), c.texts[std::size_t(i)]);
            EXPECT_EQ(switchControl->itemData(i).toInt(), c.data[std::size_t(i)]);
        }
    }
}

TEST_F(GuiFeaturesWidgetTest, ANarrowWidgetSqueezesNoSwitchBelowItsSegments)
{
    // The widget at the least width it asks for, as a narrow helper gives it: DALI's three
    // segments need more than the 150 pixels a switch may shrink to, also once a longer text
    // (another language) widens a segment while the widget shows.
    struct Step
    {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as built", [] {}},
        {"longer text",
         [this] { control(FeatureDali)->setItemText(2, QStringLiteral("Always enabled")); }},
    };
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    for (const Step& step : steps) {
        step.change();
        QCoreApplication::sendPostedEvents();
        widget->resize(widget->minimumSizeHint().width(), widget->sizeHint().height());
        QCoreApplication::sendPostedEvents();
        for (const int feature : {int(FeatureDali), int(FeatureStations)}) {
            FeatureControl* featureControl = control(feature);
            EXPECT_GE(featureControl->width(), featureControl->minimumSizeHint().width())
                << step.name << ": " << feature;
            featureControl->updateSegmentGeometries();
            const auto& last = featureControl->segmentList().back();
            EXPECT_LE(last.x + last.width, double(featureControl->width()) + 0.5)
                << step.name << ": " << feature;
        }
    }
}

TEST_F(GuiFeaturesWidgetTest, ClickingASegmentReportsItsStateOnce)
{
    widget->resize(600, 400);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    struct Case
    {
        int feature;
        int index;
        int state;
    };
    // Without Auto, "Enabled" is index 1 and reports 2.
    const std::vector<Case> cases = {{FeatureStations, 1, 2},
                                     {FeatureStations, 0, 0},
                                     {FeatureDali, 2, 2},
                                     {FeatureDali, 1, 1},
                                     {FeatureDali, 0, 0}};
    for (const Case& c : cases) {
        QSignalSpy spy(widget.get(), &GuiFeaturesWidget::featureStateChanged);
        clickSegment(control(c.feature), c.index);
        ASSERT_EQ(spy.count(), 1) << c.feature << " " << c.index;
        EXPECT_EQ(spy.at(0).at(0).value<GuiFeature>(), c.feature);
        EXPECT_EQ(spy.at(0).at(1).value<GuiFeatures::State>(), c.state);
    }
}

TEST_F(GuiFeaturesWidgetTest, RefreshShowsTheStoredStatesWithoutEmitting)
{
    QSignalSpy spy(widget.get(), &GuiFeaturesWidget::featureStateChanged);
    struct Case
    {
        int dali;
        int stations;
        int daliIndex;
        int stationsIndex;
    };
    const std::vector<Case> cases = {{GuiFeatures::Enabled, GuiFeatures::Enabled, 2, 1},
                                     {GuiFeatures::Auto, GuiFeatures::Disabled, 1, 0},
                                     {GuiFeatures::Disabled, GuiFeatures::Enabled, 0, 1}};
    for (const Case& c : cases) {
        // Through the manager's notification and directly.
        setStates({{FeatureDali, c.dali}, {FeatureStations, c.stations}});
        EXPECT_EQ(control(FeatureDali)->currentIndex(), c.daliIndex);
        EXPECT_EQ(control(FeatureStations)->currentIndex(), c.stationsIndex);
        widget->refresh(findGuiFeatures().get());
        EXPECT_EQ(control(FeatureDali)->currentIndex(), c.daliIndex);
    }
    // Without a switches object every feature reads as Disabled.
    widget->refresh(nullptr);
    EXPECT_EQ(control(FeatureDali)->currentIndex(), 0);
    EXPECT_EQ(control(FeatureStations)->currentIndex(), 0);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(GuiFeaturesWidgetTest, FeatureInUseGreysDisabledAndShowsActive)
{
    EXPECT_TRUE(control(FeatureStations)->isItemEnabled(0));
    EXPECT_TRUE(active(FeatureStations)->isHidden());
    UsageTracker::addGuiFeatureUsage(FeatureStations);
    recompute();
    // Stored Disabled, yet in use.
    EXPECT_EQ(control(FeatureStations)->currentIndex(), 0);
    EXPECT_FALSE(control(FeatureStations)->isItemEnabled(0));
    EXPECT_FALSE(active(FeatureStations)->isHidden());
    UsageTracker::removeGuiFeatureUsage(FeatureStations);
    recompute();
    EXPECT_TRUE(control(FeatureStations)->isItemEnabled(0));
    EXPECT_TRUE(active(FeatureStations)->isHidden());
}

TEST_F(GuiFeaturesWidgetTest, ConfigurationCanLockTheDisabledSegment)
{
    config->locked.insert(FeatureDali);
    widget->refresh(findGuiFeatures().get());
    EXPECT_FALSE(control(FeatureDali)->isItemEnabled(0));
    EXPECT_TRUE(control(FeatureStations)->isItemEnabled(0));
}

TEST_F(GuiFeaturesWidgetTest, ActiveExactlyWhenAvailableAndShown)
{
    struct Case
    {
        int state;
        bool needed;
        bool showActive;
        bool shown;
    };
    const std::vector<Case> cases = {
        {GuiFeatures::Auto, false, true, false},     {GuiFeatures::Auto, true, true, true},
        {GuiFeatures::Auto, true, false, false},     {GuiFeatures::Enabled, false, true, true},
        {GuiFeatures::Enabled, false, false, false}, {GuiFeatures::Disabled, true, true, false},
    };
    for (const Case& c : cases) {
        if (c.showActive)
            config->noActive.erase(FeatureDali);
        else
            config->noActive.insert(FeatureDali);
        if (c.needed)
            UsageTracker::addGuiFeatureAvailable(FeatureDali);
        // The label follows the project without any user action.
        setStates({{FeatureDali, c.state}});
        EXPECT_EQ(widget->isActiveShown(FeatureDali), c.shown);
        // A configuration change alone reaches the labels with the next refresh.
        widget->refresh(findGuiFeatures().get());
        EXPECT_EQ(!active(FeatureDali)->isHidden(), c.shown) << c.state << c.needed << c.showActive;
        if (c.needed)
            UsageTracker::removeGuiFeatureAvailable(FeatureDali);
    }
}

TEST_F(GuiFeaturesWidgetTest, AutoWithoutAutoSegmentLogsAndShowsDisabled)
{
    capturedPrints().clear();
    const DebugPrintWriter previous = setDebugPrintWriter(&capturePrint);
    FeatureControl* stations = control(FeatureStations);
    stations->setState(GuiFeatures::Enabled);
    ASSERT_EQ(stations->currentIndex(), 1);
    QSignalSpy spy(stations, &FeatureControl::stateChanged);
    stations->setState(GuiFeatures::Auto);
    setDebugPrintWriter(previous);
    EXPECT_EQ(stations->currentIndex(), 0);
    EXPECT_EQ(spy.count(), 0);
    ASSERT_EQ(capturedPrints().size(), 1u);
    const std::string& line = capturedPrints()[0];
    EXPECT_EQ(line.rfind("Error Logic error: '!hasAuto && (state == GuiFeatures::Auto)' is TRUE "
                         "at line ",
                         0),
              0u)
        << line;
    EXPECT_NE(line.find(" in file widgets/project/gui_features_widget"), std::string::npos) << line;

    // A control with Auto logs nothing.
    capturedPrints().clear();
    setDebugPrintWriter(&capturePrint);
    control(FeatureDali)->setState(GuiFeatures::Auto);
    setDebugPrintWriter(previous);
    EXPECT_TRUE(capturedPrints().empty());
    EXPECT_EQ(control(FeatureDali)->currentIndex(), 1);
}

TEST_F(GuiFeaturesWidgetTest, StateNoSegmentShowsSelectsNothing)
{
    // A damaged project may store any byte as a state.
    setStates({{FeatureDali, 7}, {FeatureStations, 3}});
    EXPECT_EQ(control(FeatureDali)->currentIndex(), -1);
    EXPECT_EQ(control(FeatureStations)->currentIndex(), -1);
    setStates({{FeatureDali, GuiFeatures::Auto}, {FeatureStations, GuiFeatures::Enabled}});
    EXPECT_EQ(control(FeatureDali)->currentIndex(), 1);
    EXPECT_EQ(control(FeatureStations)->currentIndex(), 1);
}

TEST_F(GuiFeaturesWidgetTest, HiddenRowsHideTheirActiveLabel)
{
    setStates({{FeatureDali, GuiFeatures::Enabled}});
    const GuiFeatureRow& dali = widget->featureRows().at(FeatureDali);
    EXPECT_FALSE(dali.active->isHidden());
    widget->setFeatureVisible(FeatureDali, false);
    EXPECT_TRUE(dali.name->isHidden());
    EXPECT_TRUE(dali.control->isHidden());
    EXPECT_TRUE(dali.active->isHidden());
    // A refresh keeps the hidden row's label hidden.
    recompute();
    EXPECT_TRUE(dali.active->isHidden());
    widget->setFeatureVisible(FeatureDali, true);
    EXPECT_FALSE(dali.name->isHidden());
    EXPECT_FALSE(dali.control->isHidden());
    EXPECT_FALSE(dali.active->isHidden());
    // No row, nothing to do.
    widget->setFeatureVisible(60, false);
    widget->setFeatureVisible(FeatureTags, false);
}

TEST_F(GuiFeaturesWidgetTest, ReconfigureRunsTheBuiltHookAndRefreshes)
{
    edit([] {
        Archive::editObject<GuiFeatures>(GuiFeatures::singletonId)
            ->setState(FeatureDali, GuiFeatures::Enabled);
    });
    EXPECT_EQ(control(FeatureDali)->currentIndex(), 0);
    widget->reconfigure();
    EXPECT_EQ(config->builtCalls, 2);
    EXPECT_EQ(control(FeatureDali)->currentIndex(), 2);
}

TEST_F(GuiFeaturesWidgetTest, DestroyedWidgetLeavesTheManager)
{
    const std::uint16_t id = widget->registrationId();
    ASSERT_NE(id, GuiFeaturesManager::idLimit);
    widget.reset();
    // The manager notifies nobody that is gone.
    setStates({{FeatureDali, GuiFeatures::Enabled}});
    EXPECT_EQ(manager.addListener([](void*, GuiFeaturesManager::FeatureSet) {}, nullptr), id);
}

} // namespace
