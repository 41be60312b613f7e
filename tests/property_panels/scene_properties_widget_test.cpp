#include "property_models/panels/scene_properties_widget.h"
#include "property_models/panels/scene_transition_property_widget.h"

#include "recording_property_model.h"

#include "property_models/scene_property_model.h"

#include "appengine/engine_project_test.h"
#include "appengine/engine_service_factories.h"

#include "widgets/user_number_spin_box.h"

#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/natural_time_edit_widget.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using SP = ScenePropertyModel;
using PanelTest::RecordingModelService;
using PanelTest::RecordingPropertyModel;

class ScenePropertiesWidgetTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        EngineServiceFactories::set(80, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingModelService>(4);
            scenes = &service->model;
            scenes->ids = {SP::Name,     SP::Number, SP::Space,   SP::X,         SP::Y,
                           SP::FadeTime, SP::Length, SP::Visible, SP::Recordable};
            scenes->values[SP::Kind] = QVariant::fromValue(Scene::Static);
            scenes->values[SP::Number] = 7u;
            scenes->values[SP::X] = 400.0;
            scenes->values[SP::CanvasSize] = QSize(1000, 800);
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        ASSERT_NE(scenes, nullptr);
        widget = std::make_unique<ScenePropertiesWidget>(*engine);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }

    void TearDown() override
    {
        widget.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    RecordingPropertyModel* scenes = nullptr;
    std::unique_ptr<ScenePropertiesWidget> widget;
};

TEST_F(ScenePropertiesWidgetTest, EditLeadsAndDeleteTrails)
{
    EXPECT_EQ(widget->leadingActions(), std::vector<QAction*>{scenes->action(SP::Edit)});
    EXPECT_EQ(widget->trailingActions(), std::vector<QAction*>{scenes->action(SP::Delete)});
}

TEST_F(ScenePropertiesWidgetTest, ATimelineHidesTheWholeTimingSection)
{
    EXPECT_TRUE(widget->timingSection()->isVisible());
    scenes->put(SP::Kind, QVariant::fromValue(Scene::Timeline));
    EXPECT_FALSE(widget->timingSection()->isVisible());
    EXPECT_FALSE(widget->fadeTimeEdit()->isVisible());
    scenes->put(SP::Kind, QVariant::fromValue(Scene::Dynamic));
    EXPECT_TRUE(widget->fadeTimeEdit()->isVisible());
    // Hidden flags still hide single rows of a shown section.
    scenes->putFlags(SP::Recordable, AbstractPropertyModel::Enabled);
    EXPECT_FALSE(widget->recordableCheckBox()->isVisible());
    EXPECT_TRUE(widget->visibleCheckBox()->isVisible());
}

TEST_F(ScenePropertiesWidgetTest, MixedNumbersClearTheBoxWhichKeepsItsMinimum)
{
    UserNumberSpinBox* number = widget->numberSpinBox();
    EXPECT_EQ(number->value(), 7);
    scenes->put(SP::Number, QVariant());
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_EQ(number->ownNumber, 1);
    EXPECT_EQ(number->value(), 1);
    EXPECT_TRUE(scenes->sets.empty());
}

TEST_F(ScenePropertiesWidgetTest, ARefusedNumberIsNotRefreshed)
{
    scenes->refused.insert(SP::Number);
    UserNumberSpinBox* number = widget->numberSpinBox();
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("12"));
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_FALSE(scenes->sets.empty());
    EXPECT_EQ(scenes->sets.back().first, int(SP::Number));
    EXPECT_EQ(scenes->sets.back().second.toUInt(), 12u);
    EXPECT_EQ(number->value(), 12);
}

TEST_F(ScenePropertiesWidgetTest, PositionsRoundAndARefusedXIsRestored)
{
    emit widget->xSpinBox()->valueChanged(12.5);
    ASSERT_EQ(scenes->sets.size(), 1u);
    EXPECT_EQ(scenes->sets[0].first, int(SP::X));
    EXPECT_EQ(scenes->sets[0].second.toUInt(), 13u);

    scenes->refused.insert(SP::X);
    widget->xSpinBox()->setValue(600.0);
    emit widget->xSpinBox()->valueChanged(600.0);
    EXPECT_EQ(widget->xSpinBox()->value(), 400.0);
}

TEST_F(ScenePropertiesWidgetTest, StepsOfAnEmptiedPositionGoToTheModel)
{
    emit widget->ySpinBox()->valueStepped(-10.0);
    ASSERT_EQ(scenes->steps.size(), 1u);
    EXPECT_EQ(scenes->steps[0].first, int(SP::Y));
    EXPECT_EQ(scenes->steps[0].second.toDouble(), -10.0);
    EXPECT_TRUE(widget->xSpinBox()->widget()->options() & ZelkorDoubleSpinBox::EmitStepsWhenEmpty);
}

TEST_F(ScenePropertiesWidgetTest, ThePlanSizeBoundsXAndY)
{
    EXPECT_EQ(widget->xSpinBox()->maximum(), 1000.0);
    scenes->put(SP::CanvasSize, QSize(20000, 10000));
    EXPECT_EQ(widget->xSpinBox()->minimum(), 0.0);
    EXPECT_EQ(widget->xSpinBox()->maximum(), 20000.0);
    EXPECT_EQ(widget->ySpinBox()->maximum(), 10000.0);
}

TEST_F(ScenePropertiesWidgetTest, TypingInTheSpaceChangesNothing)
{
    QLineEdit* space = widget->spaceEdit();
    space->setEnabled(true);
    space->setFocus();
    // Leaving the name may write it; only what follows counts.
    scenes->sets.clear();
    QTest::keyClicks(space, QStringLiteral("Hall"));
    QTest::keyClick(space, Qt::Key_Return);
    widget->xSpinBox()->widget()->setFocus();
    EXPECT_TRUE(scenes->sets.empty());
}

TEST_F(ScenePropertiesWidgetTest, AFadeAndTheSwitchesAreWritten)
{
    NaturalTimeEditWidget* fade = widget->fadeTimeEdit();
    fade->setFocus();
    fade->selectAll();
    QTest::keyClicks(fade, QStringLiteral("2s"));
    QTest::keyClick(fade, Qt::Key_Return);
    ASSERT_FALSE(scenes->sets.empty());
    EXPECT_EQ(scenes->sets.back().first, int(SP::FadeTime));
    EXPECT_EQ(scenes->sets.back().second.value<std::chrono::milliseconds>().count(), 2000);
    widget->visibleCheckBox()->setFocus();
    QTest::keyClick(widget->visibleCheckBox(), Qt::Key_Space);
    EXPECT_EQ(scenes->sets.back().first, int(SP::Visible));
    EXPECT_EQ(scenes->sets.back().second.toBool(), widget->visibleCheckBox()->isChecked());
}

TEST_F(ScenePropertiesWidgetTest, WrongTypedValuesClearTheEditors)
{
    scenes->put(SP::X, QStringLiteral("far"));
    EXPECT_TRUE(widget->xSpinBox()->widget()->cleared());
    scenes->put(SP::FadeTime, QVariant::fromValue(std::chrono::milliseconds(900)));
    EXPECT_FALSE(widget->fadeTimeEdit()->text().isEmpty());
    scenes->put(SP::FadeTime, QStringLiteral("soon"));
    EXPECT_TRUE(widget->fadeTimeEdit()->text().isEmpty());
    scenes->put(SP::Visible, QVariant());
    EXPECT_EQ(widget->visibleCheckBox()->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(scenes->sets.empty());
}

TEST(SceneTransitionPropertyWidgetTest, NullFadeIsEmptyAndARefusedFadeIsRestored)
{
    RecordingPropertyModel transitions;
    transitions.ids = {0};
    SceneTransitionPropertyWidget widget(&transitions);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    EXPECT_TRUE(widget.fadeEdit()->text().isEmpty());

    transitions.put(0, QVariant::fromValue(std::chrono::milliseconds(1500)));
    EXPECT_EQ(widget.fadeEdit()->time(), 1500);
    transitions.refused.insert(0);
    widget.fadeEdit()->setFocus();
    widget.fadeEdit()->selectAll();
    QTest::keyClicks(widget.fadeEdit(), QStringLiteral("4s"));
    QTest::keyClick(widget.fadeEdit(), Qt::Key_Return);
    ASSERT_EQ(transitions.sets.size(), 1u);
    EXPECT_EQ(transitions.sets[0].second.value<std::chrono::milliseconds>().count(), 4000);
    EXPECT_EQ(widget.fadeEdit()->time(), 1500);
    EXPECT_EQ(widget.fadeCaption()->text(), QStringLiteral("Fade"));
}

} // namespace
