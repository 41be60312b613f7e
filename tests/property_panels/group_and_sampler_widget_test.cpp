#include "property_models/panels/fixture_sampler_property_widget.h"
#include "property_models/panels/group_property_widget.h"

#include "recording_property_model.h"

#include "property_models/fixture_sampler_property_model.h"
#include "property_models/group_property_model.h"

#include "appengine/engine_project_test.h"
#include "appengine/engine_service_factories.h"

#include "widgets/read_only_combo_box.h"

#include "archive/object_base.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using G = GroupPropertyModel;
using PanelTest::RecordingModelService;
using PanelTest::RecordingPropertyModel;

TEST(GroupPropertyWidgetSummary, CountsReadAsOneSentenceOrTwo)
{
    struct Case
    {
        unsigned groups, inAny, inAll;
        QString text;
    };
    const auto tr = [](const char* text, int n) { return GroupPropertyWidget::tr(text, "", n); };
    const Case cases[] = {
        {2, 10, 4,
         tr("The groups contain %n fixture(s) in total.", 10) + QLatin1Char('\n') +
             tr("%n of them is/are in all of the groups.", 4)},
        {2, 6, 6, tr("The groups contain the same %n fixture(s).", 6)},
        {1, 6, 6, tr("The group contains %n fixture(s).", 6)},
        {3, 0, 0, tr("The group(s) is/are empty.", 3)},
        {1, 0, 0, tr("The group(s) is/are empty.", 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupPropertyWidget::summaryText(c.groups, c.inAny, c.inAll), c.text)
            << c.groups << " " << c.inAny << " " << c.inAll;
    EXPECT_TRUE(GroupPropertyWidget::summaryText(2, 10, 4).contains(QStringLiteral("10")));
    EXPECT_TRUE(GroupPropertyWidget::summaryText(2, 10, 4).contains(QStringLiteral("4")));
}

class GroupPropertyWidgetTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        EngineServiceFactories::set(40, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingModelService>(3);
            groups = &service->model;
            groups->ids = {G::Name,
                           G::Number,
                           G::Colour,
                           G::Space,
                           G::GroupCount,
                           G::FixturesInAnyGroup,
                           G::FixturesInAllGroups};
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        ASSERT_NE(groups, nullptr);
        widget = std::make_unique<GroupPropertyWidget>(*engine);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }

    void TearDown() override
    {
        widget.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    RecordingPropertyModel* groups = nullptr;
    std::unique_ptr<GroupPropertyWidget> widget;
};

TEST_F(GroupPropertyWidgetTest, TheSummaryFollowsTheCounts)
{
    groups->values[G::GroupCount] = 2u;
    groups->values[G::FixturesInAnyGroup] = 10u;
    groups->put(G::FixturesInAllGroups, 4u);
    EXPECT_EQ(widget->summaryLabel()->text(), GroupPropertyWidget::summaryText(2, 10, 4));
}

TEST_F(GroupPropertyWidgetTest, ButtonsCarryTheSelectionActionsAndDeleteTrails)
{
    EXPECT_EQ(widget->selectFixturesButton()->defaultAction(), groups->action(1));
    EXPECT_EQ(widget->selectSharedButton()->defaultAction(), groups->action(2));
    EXPECT_TRUE(widget->leadingActions().empty());
    EXPECT_EQ(widget->trailingActions(), std::vector<QAction*>{groups->action(0)});
}

TEST_F(GroupPropertyWidgetTest, DifferentSpacesHideTheSpaceRow)
{
    groups->put(G::Space, uint(Archive::INVALID_OBJECT));
    EXPECT_FALSE(widget->spaceCombo()->isVisible());
    groups->put(G::Space, QVariant());
    EXPECT_TRUE(widget->spaceCombo()->isVisible());
    QTest::qWait(1);
    EXPECT_EQ(widget->spaceCombo()->currentIndex(), -1);
}

TEST_F(GroupPropertyWidgetTest, ARefusedNumberComesBack)
{
    widget->numberSpinBox()->clearObjectKind();
    groups->put(G::Number, 3u);
    groups->refused.insert(G::Number);
    QLineEdit* edit = widget->numberSpinBox()->findChild<QLineEdit*>();
    widget->numberSpinBox()->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("8"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(widget->numberSpinBox()->value(), 3);
}

class SamplerModel : public RecordingPropertyModel
{
public:
    SamplerModel() : RecordingPropertyModel(3) { ids = {0, 1, 2}; }
};

TEST(FixtureSamplerPropertyWidget, AStepSendsAtOnceAndAgainOnLeaving)
{
    // The recorder is attached in place of the sampler model.
    SamplerModel model;
    model.values[0] = 3;
    FixtureSamplerPropertyWidget widget(nullptr);
    widget.setModel(&model);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_EQ(widget.rowsSpinBox()->minimum(), 1);
    EXPECT_EQ(widget.rowsSpinBox()->maximum(), 1000);
    EXPECT_EQ(widget.rowsSpinBox()->value(), 3);

    widget.rowsSpinBox()->setFocus();
    QTest::keyClick(widget.rowsSpinBox(), Qt::Key_Up);
    ASSERT_EQ(model.sets.size(), 1u);
    EXPECT_EQ(model.sets[0], std::make_pair(0, QVariant(4)));
    widget.columnsSpinBox()->setFocus();
    ASSERT_EQ(model.sets.size(), 2u);
    EXPECT_EQ(model.sets[1], std::make_pair(0, QVariant(4)));
}

} // namespace
