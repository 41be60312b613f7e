#include "property_models/panels/fixture_order_editor_context_widget.h"
#include "property_models/panels/fixture_order_shortcut_widget.h"
#include "property_models/panels/fixture_order_widget.h"

#include "recording_property_model.h"

#include "plan/order_pattern.h"

#include "appengine/engine_project_test.h"

#include "widgets/tovik_segmented_control.h"

#include "zelkor_core/corner.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>

namespace {

using PanelTest::RecordingPropertyModel;

TEST(FixtureOrderShortcutWidget, SegmentsHoldTheCornersAndScanOrdersInOrder)
{
    FixtureOrderShortcutWidget widget(nullptr);
    const int corners[] = {3, 9, 6, 12};
    const int scans[] = {2, 3, 0, 1};
    ASSERT_EQ(widget.cornerControl()->count(), 4);
    ASSERT_EQ(widget.directionControl()->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(int(widget.cornerControl()->itemData(i).value<Zelkor::Edge>()), corners[i]);
        EXPECT_EQ(int(widget.directionControl()->itemData(i).value<ScanOrder>()), scans[i]);
    }
    EXPECT_EQ(widget.cornerControl()->currentIndex(), 0);
    EXPECT_EQ(widget.directionControl()->currentIndex(), 0);
}

TEST(FixtureOrderShortcutWidget, DirectionIconsFollowTheStartCorner)
{
    struct Case
    {
        int cornerIndex;
        std::array<const char*, 4> names;
    };
    const Case cases[] = {
        {0, {"scan_order_right", "scan_order_down", "scan_order_right_left", "scan_order_down_up"}},
        {1, {"scan_order_left", "scan_order_down", "scan_order_left_right", "scan_order_up_down"}},
        {2, {"scan_order_right", "scan_order_up", "scan_order_left_right", "scan_order_up_down"}},
        {3, {"scan_order_left", "scan_order_up", "scan_order_right_left", "scan_order_down_up"}},
    };
    FixtureOrderShortcutWidget widget(nullptr);
    for (const Case& c : cases) {
        widget.cornerControl()->setCurrentIndex(c.cornerIndex);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(widget.directionIconName(i).toStdString(), c.names[i])
                << "corner " << c.cornerIndex << " segment " << i;
    }
}

TEST(FixtureOrderShortcutWidget, EveryOpeningStartsAtOneAndCommitCarriesItsText)
{
    FixtureOrderShortcutWidget widget(nullptr);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    widget.firstNumberSpinBox()->setValue(5);
    widget.hide();
    widget.show();
    EXPECT_EQ(widget.firstNumberSpinBox()->value(), 1);
    EXPECT_EQ(widget.commitButton()->toolTip(), QStringLiteral("Commit the effect order"));
    // Without an editor a commit changes nothing and does not fail.
    QTest::mouseClick(widget.commitButton(), Qt::LeftButton);
}

class FixtureOrderContextTest : public EngineTest::EngineProjectTest
{
};

TEST_F(FixtureOrderContextTest, TheTopologyActionOpensUpwardsWithItsText)
{
    FixtureOrderEditorContextWidget widget(*engine);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.topologyAction()->side(), int(Qt::TopEdge));
    EXPECT_EQ(widget.topologyAction()->text(), QStringLiteral("Topology tools..."));
    EXPECT_EQ(widget.topologyAction()->iconText(), QStringLiteral("Topology tools..."));
    EXPECT_EQ(widget.topologyAction()->content(), widget.shortcutWidget());
    EXPECT_TRUE(widget.topologyAction()->isEnabled());
}

TEST(FixtureOrderWidget, ValuesAndFlagsOfTheFixtureModel)
{
    RecordingPropertyModel model;
    model.values[6] = QStringLiteral("Spot 1");
    model.values[7] = 12u;
    FixtureOrderWidget widget(nullptr, &model);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.nameLabel()->text(), QStringLiteral("Spot 1"));
    EXPECT_EQ(widget.numberLabel()->text(), QStringLiteral("12"));
    // Mixed orders leave the box empty.
    EXPECT_TRUE(widget.effectOrderSpinBox()->cleanText().isEmpty());
    model.put(20, 7u);
    EXPECT_EQ(widget.effectOrderSpinBox()->value(), 7);
    model.put(7, QVariant());
    EXPECT_TRUE(widget.numberLabel()->text().isEmpty());
    // Nothing selected: the model hides the rows.
    for (const int id : {6, 7, 20})
        model.putFlags(id, AbstractPropertyModel::Flags());
    EXPECT_FALSE(widget.nameLabel()->isVisible());
    EXPECT_FALSE(widget.numberLabel()->isVisible());
    EXPECT_FALSE(widget.effectOrderSpinBox()->isVisible());
    EXPECT_TRUE(widget.leadingActions().empty());
    EXPECT_TRUE(widget.trailingActions().empty());
}

} // namespace
