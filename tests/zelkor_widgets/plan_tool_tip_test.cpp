// The canvas tool tip item: colour, placement and a screen size that ignores the zoom.
#include "zelkor_widgets/plan_tool_tip.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <gtest/gtest.h>

namespace plan_tool_tip_test {

TEST(PlanToolTip, ATranslucentBoxBesideItsAnchor)
{
    PlanToolTip tip;
    EXPECT_EQ(tip.backgroundColour().rgba(), 0x80A6BACFu);
    EXPECT_TRUE(tip.flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(tip.text(), " ");
    EXPECT_EQ(tip.textItem()->font().weight(), 75);
    tip.setText("12.5 m");
    const QRectF belowRight = tip.rect();
    EXPECT_GE(belowRight.left(), 0);
    EXPECT_GE(belowRight.top(), 0);
    tip.setPlacement(PlanToolTip::AboveLeft);
    const QRectF aboveLeft = tip.rect();
    EXPECT_EQ(aboveLeft.size(), belowRight.size());
    EXPECT_LE(aboveLeft.right(), belowRight.left() + 0.001);
    EXPECT_LE(aboveLeft.bottom(), belowRight.top() + 0.001);
    EXPECT_TRUE(aboveLeft.contains(tip.textItem()->pos()));
    tip.setBackgroundColour(Qt::red);
    EXPECT_EQ(tip.brush().style(), Qt::SolidPattern);
}

TEST(PlanToolTip, KeepsItsScreenSizeWhenTheViewZooms)
{
    QGraphicsScene scene(0, 0, 1000, 1000);
    auto* tip = new PlanToolTip;
    tip->setText("label");
    tip->setPos(500, 500);
    scene.addItem(tip);
    QGraphicsView view(&scene);
    view.setTransform(QTransform::fromScale(4, 4));
    const QRectF atFour = tip->deviceTransform(view.viewportTransform()).mapRect(tip->rect());
    view.setTransform(QTransform::fromScale(0.25, 0.25));
    const QRectF atQuarter = tip->deviceTransform(view.viewportTransform()).mapRect(tip->rect());
    EXPECT_NEAR(atFour.width(), atQuarter.width(), 0.01);
    EXPECT_NEAR(atFour.width(), tip->rect().width(), 0.01);
}

} // namespace plan_tool_tip_test
