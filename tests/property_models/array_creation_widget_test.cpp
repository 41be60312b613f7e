// The array tool's side panel and dimension labels over the real tool model: the angle rules of
// the panel, the first corner kept while the grid changes, the centre a drag moves, the Tab order,
// the circle's radius range, the shape switch following the tool's state, and the labels' texts
// and sides.
#include "property_models/array_creation_tool_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "appengine/engine_project_test.h"

#include "plan/array_creation_tool_labels.h"
#include "plan/array_creation_widget.h"
#include "plan/circular_array_creation_property_widget.h"
#include "plan/rectangular_array_creation_property_widget.h"

#include "widgets/style_engine_services.h"
#include "widgets/tovik_length_strategy.h"
#include "widgets/tovik_segmented_control.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/rotation_spin_box.h"
#include "zelkor_widgets/plan_scene.h"
#include "zelkor_widgets/plan_tool_tip.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ArrayCreationWidgetTest {

using Key = FixtureArray::Key;

class ArrayPanelTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        model = engineArrayCreationToolModel(*engine);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->setValue(Key::FixtureDimensionsKey, QSize(100, 100)));
    }

    void registerServices() override
    {
        registerStyleEngineServices();
        registerSelectionEngineServices();
        registerPropertyModelEngineServices();
    }

    static void settle()
    {
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    }

    void enterArrayPainter()
    {
        activate();
        TovikStateMachine& machine = engine->stateMachine();
        machine.postEvent(new ActivateFixturePainterEvent);
        settle();
        machine.postEvent(new ActivateFixtureArrayPainterEvent);
        settle();
        ASSERT_TRUE(machine.configuration().contains(machine.fixtureArrayPainter()));
    }

    ArrayCreationToolPropertyModel* model = nullptr;
};

TEST_F(ArrayPanelTest, AnglesAreStoredNormalisedAndFixtureAnglesInQuarterTurns)
{
    RectangularArrayCreationPropertyWidget panel(*engine);
    panel.angleEditor()->setValue(-90);
    EXPECT_EQ(model->value(Key::AngleKey).toInt(), 270);
    EXPECT_EQ(panel.angleEditor()->text(), QStringLiteral("-90\u00B0"));

    struct Case
    {
        int entered, stored;
    };
    for (const Case c : {Case{315, 0}, Case{300, 270}, Case{-100, 270}, Case{44, 0}}) {
        panel.fixtureAngleEditor()->setValue(c.entered);
        EXPECT_EQ(model->value(Key::FixtureAngleKey).toInt(), c.stored) << c.entered;
        EXPECT_EQ(panel.fixtureAngleEditor()->value(), c.stored) << c.entered;
    }
    EXPECT_EQ(ArrayCreationPropertyWidget::normalisedAngle(-450), 270);
    EXPECT_EQ(ArrayCreationPropertyWidget::steppedAngle(45, 90), 90) << "halves away from zero";
}

TEST_F(ArrayPanelTest, GridChangesKeepTheFirstCorner)
{
    RectangularArrayCreationPropertyWidget panel(*engine);
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(3, 2)));
    ASSERT_TRUE(model->setValue(Key::LocalPositionKey, QPointF(1000, 800)));
    // The grid is 300 x 200 about its centre: the first corner is (850, 700).
    EXPECT_DOUBLE_EQ(panel.xEditor()->value(), 850);
    EXPECT_DOUBLE_EQ(panel.yEditor()->value(), 700);

    panel.countEditor()->setValue(5);
    EXPECT_EQ(model->value(Key::WidthKey).toInt(), 5);
    EXPECT_DOUBLE_EQ(panel.xEditor()->value(), 850);
    EXPECT_DOUBLE_EQ(panel.yEditor()->value(), 700);
    EXPECT_EQ(model->value(Key::LocalPositionKey).toPointF(), QPointF(1100, 800));

    // As typed: the inner box holds the canvas unit.
    ASSERT_NE(engineLengthStrategy(*engine), nullptr);
    engineLengthStrategy(*engine)->setUnit(Zelkor::LengthUnit::Millimeters);
    panel.xSpacingEditor()->widget()->setValue(50);
    EXPECT_DOUBLE_EQ(panel.xEditor()->value(), 850);
    EXPECT_EQ(model->value(Key::LocalPositionKey).toPointF(), QPointF(1200, 800));
}

TEST_F(ArrayPanelTest, CircleRadiusIsLimitedToHalfTheSmallerSideAndEveryEditorStaysShown)
{
    CircularArrayCreationPropertyWidget circle(*engine);
    RectangularArrayCreationPropertyWidget rectangle(*engine);
    // The canvas's extent reaches the panels as a change of key 1.
    const QSize extent(3000, 1400);
    emit model->valueChanged(Key::AvailableExtentKey, extent);
    EXPECT_DOUBLE_EQ(circle.radiusEditor()->maximum(),
                     std::min(extent.width(), extent.height()) / 2);
    EXPECT_DOUBLE_EQ(circle.xEditor()->maximum(), extent.width());

    // The model's flags are read once, while the shape is still the rectangle.
    circle.show();
    rectangle.show();
    for (QWidget* editor : {static_cast<QWidget*>(circle.radiusEditor()),
                            static_cast<QWidget*>(circle.directionEditor()),
                            static_cast<QWidget*>(rectangle.gridYEditor()),
                            static_cast<QWidget*>(rectangle.startCornerEditor())}) {
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->isEnabled());
    }
}

// A grid drawn by dragging moves its centre as the global position in one batch; the circle form,
// shown when the user then switches to a circle, must show that centre, not the press point.
TEST_F(ArrayPanelTest, BothFormsFollowACentreMovedInABatch)
{
    CircularArrayCreationPropertyWidget circle(*engine);
    RectangularArrayCreationPropertyWidget rectangle(*engine);
    ASSERT_TRUE(model->setValue(Key::SpaceKey, 0));
    ASSERT_TRUE(model->setValue(Key::GlobalPositionKey, QPointF(1000, 800)));
    ASSERT_DOUBLE_EQ(circle.xEditor()->value(), 1000);

    PropertyChangeMap drag;
    drag.emplace(Key::GlobalPositionKey, QPointF(2150, 1700));
    ASSERT_TRUE(model->applyValues(drag));
    const QPointF centre = model->value(Key::LocalPositionKey).toPointF();
    ASSERT_EQ(centre, QPointF(2150, 1700));
    EXPECT_DOUBLE_EQ(circle.xEditor()->value(), centre.x());
    EXPECT_DOUBLE_EQ(circle.yEditor()->value(), centre.y());
    // One 100 x 100 fixture: the grid's first corner lies half a fixture up and left.
    EXPECT_DOUBLE_EQ(rectangle.xEditor()->value(), 2100);
    EXPECT_DOUBLE_EQ(rectangle.yEditor()->value(), 1650);

    // A step of X afterwards moves the circle from where it is drawn, not from the press point.
    circle.xEditor()->widget()->stepUp();
    EXPECT_GT(model->value(Key::LocalPositionKey).toPointF().x(), centre.x());
    EXPECT_DOUBLE_EQ(model->value(Key::LocalPositionKey).toPointF().y(), centre.y());
}

// Tab walks every editor of a form in its row order, the length boxes included.
TEST_F(ArrayPanelTest, TabVisitsEveryEditorInRowOrder)
{
    const auto target = [](QWidget* editor) {
        return editor->focusProxy() ? editor->focusProxy() : editor;
    };
    const auto walk = [&](QWidget& form, const std::vector<QWidget*>& editors) {
        form.show();
        QApplication::setActiveWindow(&form);
        QWidget* first = target(editors.front());
        first->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(form.focusWidget(), first);
        for (std::size_t i = 1; i < editors.size(); ++i) {
            QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(form.focusWidget(), target(editors[i])) << "step " << i;
        }
    };

    CircularArrayCreationPropertyWidget circle(*engine);
    walk(circle, {circle.spaceEditor(), circle.xEditor(), circle.yEditor(), circle.countEditor(),
                  circle.radiusEditor(), circle.angleEditor(), circle.shapeEditor(),
                  circle.widthEditor(), circle.heightEditor(), circle.fixtureAngleEditor()});
    RectangularArrayCreationPropertyWidget rectangle(*engine);
    walk(rectangle,
         {rectangle.spaceEditor(), rectangle.xEditor(), rectangle.yEditor(),
          rectangle.countEditor(), rectangle.gridYEditor(), rectangle.angleEditor(),
          rectangle.xSpacingEditor(), rectangle.ySpacingEditor(), rectangle.shapeEditor(),
          rectangle.widthEditor(), rectangle.heightEditor(), rectangle.fixtureAngleEditor()});
}

TEST_F(ArrayPanelTest, TheShapeSwitchAsksTheStateAndTheFormFollowsIt)
{
    enterArrayPainter();
    ArrayCreationWidget widget(*engine);
    EXPECT_EQ(widget.stack()->currentIndex(), 0);
    EXPECT_EQ(widget.leadingActions().size(), 1u);
    EXPECT_EQ(widget.trailingActions().size(), 2u);

    widget.shapeSwitch()->setCurrentIndex(1);
    EXPECT_EQ(widget.stack()->currentIndex(), 0) << "the form waits for the state";
    settle();
    TovikStateMachine& machine = engine->stateMachine();
    EXPECT_TRUE(machine.configuration().contains(machine.circularFixtureArrayPainter()));
    EXPECT_EQ(widget.stack()->currentIndex(), 1);
    EXPECT_EQ(model->fixtureArray().shape, FixtureArray::Circle);

    machine.postEvent(new ActivateRectangleFixtureArrayPainterEvent);
    settle();
    EXPECT_EQ(widget.stack()->currentIndex(), 0);
    EXPECT_EQ(widget.shapeSwitch()->currentIndex(), 0);
}

TEST_F(ArrayPanelTest, LabelsShowTheFirstCornerInTheCanvasUnitAndTheCounts)
{
    PlanScene scene;
    ArrayCreationToolLabels labels(*engine, scene, model);
    ASSERT_TRUE(model->setValue(Key::SizeKey, QSize(4, 3)));
    // A 400 x 300 grid with its first corner at (1450, 2450).
    const QPointF centre(1650, 2600);
    TovikLengthStrategy* strategy = engineLengthStrategy(*engine);
    ASSERT_NE(strategy, nullptr);
    strategy->setUnit(Zelkor::LengthUnit::Meters);
    EXPECT_EQ(labels.positionText(centre), QStringLiteral("1.450m, 2.450m"));
    strategy->setUnit(Zelkor::LengthUnit::None);
    EXPECT_EQ(labels.positionText(centre), QStringLiteral("145, 245"));

    labels.onPropertyValueChanged(Key::SizeKey, QSize(4, 3));
    EXPECT_EQ(labels.sizeLabel().text(), QStringLiteral("4\u00D73"));
    labels.onPropertyValueChanged(Key::WidthKey, 5);
    EXPECT_EQ(labels.sizeLabel().text(), QStringLiteral("5\u00D73"));

    struct Case
    {
        int angle, position, size;
    };
    for (const Case c : {Case{0, 0, 3}, Case{45, 0, 3}, Case{90, 1, 2}, Case{180, 3, 0},
                         Case{270, 2, 1}, Case{315, 0, 3}, Case{400, 2, 1}}) {
        labels.setSidesForAngle(c.angle);
        EXPECT_EQ(labels.positionLabel().placement(), c.position) << c.angle;
        EXPECT_EQ(labels.sizeLabel().placement(), c.size) << c.angle;
    }
    EXPECT_EQ(labels.positionLabel().zValue(), 4294967295.0);
    EXPECT_FALSE(labels.isVisible());
}

} // namespace ArrayCreationWidgetTest
