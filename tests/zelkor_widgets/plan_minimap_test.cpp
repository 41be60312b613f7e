// The canvas minimap: its size from the scene's shape, its slider bound to the controller
// without loops, and Ctrl and the wheel in whole notches.
#include "zelkor_widgets/plan_minimap.h"

#include "zelkor_widgets/input/zelkor_slider.h"
#include "zelkor_widgets/plan_minimap_view.h"
#include "zelkor_widgets/plan_transform_controller.h"

#include "zelkor_core/painting_helpers.h"

#include <QAction>
#include <QGraphicsScene>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace plan_minimap_test {

struct SizeCase
{
    QRectF sceneRect;
    QSize size;
};

class PlanMinimapSize : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(PlanMinimapSize, FollowsTheScenesAspectRatio)
{
    QGraphicsScene scene(GetParam().sceneRect);
    PlanMinimapView view;
    view.setScene(&scene);
    const QSize expected = GetParam().size * (scaledPixels(200) / 200.0);
    EXPECT_EQ(view.sizeHint(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanMinimapSize,
                         ::testing::Values(SizeCase{QRectF(0, 0, 1000, 500), QSize(200, 100)},
                                           SizeCase{QRectF(0, 0, 300, 600), QSize(100, 200)},
                                           SizeCase{QRectF(0, 0, 0, 0), QSize(0, 0)}));

TEST(PlanMinimap, TheSliderAndTheControllerFollowEachOtherWithoutLooping)
{
    PlanTransformController controller;
    controller.setZoomRange(10, 300);
    PlanMinimap minimap;
    minimap.setTransformController(&controller);
    EXPECT_EQ(minimap.slider()->minimum(), 10);
    EXPECT_EQ(minimap.slider()->maximum(), 300);
    EXPECT_EQ(minimap.zoomInButton()->defaultAction(), controller.zoomInAction());
    EXPECT_EQ(minimap.slider()->toolTip(), "Zoom level");
    QSignalSpy changed(&controller, &PlanTransformController::zoomLevelChanged);
    minimap.slider()->setValue(50);
    EXPECT_EQ(controller.zoomLevel(), 50);
    EXPECT_EQ(changed.count(), 1);
    QSignalSpy slider(minimap.slider(), &QSlider::valueChanged);
    controller.setZoomLevel(120.7);
    EXPECT_EQ(minimap.slider()->value(), 120);
    EXPECT_EQ(slider.count(), 0);
    EXPECT_EQ(controller.zoomLevel(), 120.7);
    minimap.setTransformController(nullptr);
    EXPECT_EQ(minimap.slider()->maximum(), 0);
    controller.setZoomLevel(30);
    EXPECT_EQ(minimap.zoomInButton()->defaultAction(), nullptr);
}

TEST(PlanMinimap, CtrlAndTheWheelZoomInWholeNotches)
{
    PlanTransformController controller;
    QGraphicsScene scene(0, 0, 1000, 500);
    PlanMinimapView view;
    view.setScene(&scene);
    view.setTransformController(&controller);
    view.resize(view.sizeHint());
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(wheel(60, Qt::ControlModifier));
    EXPECT_EQ(controller.zoomLevel(), 100);
    EXPECT_TRUE(wheel(120, Qt::ControlModifier));
    EXPECT_NEAR(controller.zoomLevel(), 105, 1e-9);
    EXPECT_FALSE(wheel(120, Qt::NoModifier));
}

TEST(PlanMinimap, TheVisibleRectangleIsKeptToTheScene)
{
    QGraphicsScene scene(0, 0, 1000, 500);
    PlanMinimapView view;
    view.setVisibleRect(QRectF(0, 0, 10, 10));
    EXPECT_TRUE(view.visibleRect().isNull());
    view.setScene(&scene);
    view.setVisibleRect(QRectF(900, 400, 300, 300));
    EXPECT_EQ(view.visibleRect(), QRectF(900, 400, 100, 100));
}

} // namespace plan_minimap_test
