// The canvas zoom controller: steps, presets, range changes, shortcuts and the centre.
#include "zelkor_widgets/plan_transform_controller.h"

#include <QAction>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>

namespace plan_transform_controller_test {

TEST(PlanTransformController, ThreeStepsFromOneHundred)
{
    PlanTransformController controller;
    QSignalSpy changed(&controller, &PlanTransformController::zoomLevelChanged);
    for (int i = 0; i < 3; ++i)
        controller.zoomInAction()->trigger();
    EXPECT_NEAR(controller.zoomLevel(), 115.7625, 1e-9);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.last().at(1).value<PlanTransformController::ZoomOperation>(),
              PlanTransformController::StepZoom);
    controller.zoomBySteps(0);
    EXPECT_EQ(changed.count(), 3);
    controller.zoomBySteps(-3);
    EXPECT_NEAR(controller.zoomLevel(), 100, 1e-9);
}

TEST(PlanTransformController, PresetsStepBetweenTheirLevels)
{
    PlanTransformController controller;
    controller.presetLevels = {1, 2, 5, 10, 20, 50, 100};
    controller.setZoomRange(1, 100);
    QSignalSpy changed(&controller, &PlanTransformController::zoomLevelChanged);
    controller.zoomIn();
    EXPECT_EQ(changed.count(), 0);
    controller.setZoomLevel(37);
    controller.zoomOut();
    EXPECT_EQ(controller.zoomLevel(), 20);
    EXPECT_EQ(changed.last().at(1).value<PlanTransformController::ZoomOperation>(),
              PlanTransformController::PresetZoomOut);
    controller.zoomIn();
    EXPECT_EQ(controller.zoomLevel(), 50);
    EXPECT_EQ(changed.last().at(1).value<PlanTransformController::ZoomOperation>(),
              PlanTransformController::PresetZoomIn);
}

TEST(PlanTransformController, ANarrowerRangeClampsTheLevelAndDisablesZoomIn)
{
    PlanTransformController controller;
    controller.setZoomLevel(150);
    QSignalSpy changed(&controller, &PlanTransformController::zoomLevelChanged);
    controller.setZoomRange(1, 100);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toDouble(), 100);
    EXPECT_EQ(changed[0][1].value<PlanTransformController::ZoomOperation>(),
              PlanTransformController::SetZoom);
    EXPECT_FALSE(controller.zoomInAction()->isEnabled());
    EXPECT_TRUE(controller.zoomOutAction()->isEnabled());
    // An inverted range yields its minimum.
    controller.setZoomRange(50, 10);
    EXPECT_EQ(controller.zoomLevel(), 50);
    controller.setZoomLevel(std::nan(""));
    EXPECT_EQ(controller.zoomLevel(), 50);
}

TEST(PlanTransformController, ActionsCarryTheirTextsAndShortcuts)
{
    PlanTransformController controller;
    EXPECT_EQ(controller.zoomInAction()->text(), "Zoom In");
    EXPECT_EQ(controller.zoomOutAction()->text(), "Zoom Out");
    EXPECT_EQ(controller.zoomActualAction()->text(), "Zoom Actual");
    EXPECT_EQ(controller.scrollDragAction()->text(), "Scroll Drag");
    EXPECT_TRUE(controller.scrollDragAction()->isCheckable());
    EXPECT_TRUE(controller.zoomInAction()->shortcuts().contains(QKeySequence("Ctrl+=")));
    EXPECT_EQ(controller.zoomActualAction()->shortcut(), QKeySequence("Ctrl+0"));
    EXPECT_EQ(controller.zoomActualAction()->toolTip(),
              "Zoom Actual   " + QKeySequence("Ctrl+0").toString(QKeySequence::NativeText));
    EXPECT_EQ(controller.zoomInAction()->shortcutContext(), Qt::WindowShortcut);
}

TEST(PlanTransformController, TheCentreSignalsOnlyARealChange)
{
    PlanTransformController controller;
    controller.setCenter(QPointF(0.3, 0));
    QSignalSpy changed(&controller, &PlanTransformController::centerChanged);
    controller.setCenter(QPointF(0.1 + 0.2, 0));
    EXPECT_EQ(changed.count(), 0);
    controller.setCenter(QPointF(1, 0));
    EXPECT_EQ(changed.count(), 1);
}

} // namespace plan_transform_controller_test
