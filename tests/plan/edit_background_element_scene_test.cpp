// The background image editor's scene driven through a real view with real mouse and key events:
// the scale line is drawn, hidden at zero length and restored by Escape; the crop rectangle is
// drawn, its edges found within three screen pixels and dragged, never below one pixel.
#include "plan/background_element_clip_item.h"
#include "plan/background_element_property_model.h"
#include "plan/background_element_scale_item.h"
#include "plan/edit_background_element_scene.h"

#include <QCursor>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace EditBackgroundElementSceneTest {

using Model = BackgroundElementPropertyModel;
using Scene = EditBackgroundElementScene;

class EditBackgroundElementSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("plan.png"));
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(QColor(128, 128, 128));
        ASSERT_TRUE(image.save(path));
        model = std::make_unique<Model>(nullptr);
        scene = std::make_unique<Scene>(model.get());
        ASSERT_TRUE(model->setValue(Model::ImagePath, path));
        view = std::make_unique<QGraphicsView>(scene.get());
        view->setFrameShape(QFrame::NoFrame);
        view->viewport()->setMouseTracking(true);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->resize(420, 220);
        view->setTransform(QTransform::fromScale(2, 2));
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->setFocus();
    }

    // The viewport position of an image point.
    QPoint at(const QPointF& point) const { return view->mapFromScene(point); }
    QWidget* port() const { return view->viewport(); }
    void press(const QPointF& p) { QTest::mousePress(port(), Qt::LeftButton, {}, at(p)); }
    void release(const QPointF& p) { QTest::mouseRelease(port(), Qt::LeftButton, {}, at(p)); }
    void moveTo(const QPointF& p, bool pressed)
    {
        // QTest's mouseMove carries no buttons; a drag needs them.
        QMouseEvent move(QEvent::MouseMove, at(p), view->viewport()->mapToGlobal(at(p)),
                         Qt::NoButton, pressed ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(port(), &move);
    }
    void escape() { QTest::keyClick(view.get(), Qt::Key_Escape); }
    QLineF line() const { return model->value(Model::ScaleLine).toLineF(); }
    QRect clip() const { return model->value(Model::ClipRect).toRect(); }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Model> model;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<QGraphicsView> view;
};

TEST_F(EditBackgroundElementSceneTest, TheImageSetsTheSceneAndTheVeil)
{
    EXPECT_EQ(scene->sceneRect(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(scene->clipItem()->imageRect(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(scene->clipItem()->clipRect(), QRect(0, 0, 200, 100));
    EXPECT_FALSE(scene->clipItem()->isVisible());
    scene->setMode(Scene::CropMode);
    EXPECT_TRUE(scene->clipItem()->isVisible());
    EXPECT_FALSE(scene->scaleItem()->isVisible());
    auto* handle = scene->scaleItem()->startHandle();
    EXPECT_EQ(handle->rect(), QRectF(-5, -5, 11, 11));
    EXPECT_TRUE(handle->flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(handle->brush().style(), Qt::NoBrush);
    EXPECT_EQ(handle->pen().color(), QColor(Qt::black));
    EXPECT_EQ(scene->clipItem()->veilBrush().texture().size(), QSize(16, 16));
}

TEST_F(EditBackgroundElementSceneTest, DrawingTheScaleLineAndEscapeBringsTheOldOneBack)
{
    // Outside the image nothing happens.
    press(QPointF(205, 50));
    EXPECT_EQ(scene->interactionState(), PlanScene::Idle);
    release(QPointF(205, 50));

    press(QPointF(20, 20));
    EXPECT_EQ(scene->interactionState(), Scene::DrawingScaleLine);
    // A zero-length line shows only while it is drawn.
    EXPECT_TRUE(scene->scaleItem()->isVisible());
    moveTo(QPointF(120, 20), true);
    release(QPointF(120, 20));
    EXPECT_EQ(line(), QLineF(20, 20, 120, 20));
    EXPECT_TRUE(scene->scaleItem()->isVisible());
    EXPECT_DOUBLE_EQ(model->value(Model::PixelLength).toDouble(), 100.0);

    // Dragging the end handle moves the end; past the image it stops at the edge.
    press(QPointF(120, 20));
    EXPECT_EQ(scene->interactionState(), Scene::MovingScaleEnd);
    moveTo(QPointF(260, 60), true);
    EXPECT_EQ(line(), QLineF(20, 20, 200, 60));
    escape();
    EXPECT_EQ(line(), QLineF(20, 20, 120, 20));
    release(QPointF(260, 60));

    // A new line replaces the old one; Escape restores it.
    press(QPointF(50, 80));
    EXPECT_EQ(line(), QLineF(50, 80, 50, 80));
    moveTo(QPointF(60, 90), true);
    escape();
    EXPECT_EQ(scene->interactionState(), PlanScene::Idle);
    EXPECT_EQ(line(), QLineF(20, 20, 120, 20));
    release(QPointF(60, 90));

    // A click without movement leaves a zero-length line, which is hidden.
    press(QPointF(70, 70));
    release(QPointF(70, 70));
    EXPECT_EQ(line(), QLineF(70, 70, 70, 70));
    EXPECT_FALSE(scene->scaleItem()->isVisible());
}

TEST_F(EditBackgroundElementSceneTest, AClickAtAFractionalPositionCropsOnePixel)
{
    scene->setMode(Scene::CropMode);
    moveTo(QPointF(40.5, 40.5), false);
    EXPECT_EQ(scene->hoveredEdges(), 0);
    press(QPointF(40.5, 40.5));
    EXPECT_EQ(scene->interactionState(), Scene::DrawingCropRect);
    release(QPointF(40.5, 40.5));
    EXPECT_EQ(clip(), QRect(40, 40, 1, 1));
}

TEST_F(EditBackgroundElementSceneTest, EdgesAreFoundWithinThreeScreenPixels)
{
    scene->setMode(Scene::CropMode);
    model->setValue(Model::ClipRect, QRect(50, 20, 100, 60));
    struct Case
    {
        QPointF point;
        int edges;
        Qt::CursorShape cursor;
    };
    // At zoom 2, 3 screen pixels are 1.5 image pixels.
    const Case cases[] = {
        {{51.4, 50}, Scene::LeftEdge, Qt::SizeHorCursor},
        {{148.6, 50}, Scene::RightEdge, Qt::SizeHorCursor},
        {{100, 18.6}, Scene::TopEdge, Qt::SizeVerCursor},
        {{100, 81.4}, Scene::BottomEdge, Qt::SizeVerCursor},
        {{49, 19}, Scene::LeftEdge | Scene::TopEdge, Qt::SizeFDiagCursor},
        {{151, 81}, Scene::RightEdge | Scene::BottomEdge, Qt::SizeFDiagCursor},
        {{49, 81}, Scene::LeftEdge | Scene::BottomEdge, Qt::SizeBDiagCursor},
        {{151, 19}, Scene::RightEdge | Scene::TopEdge, Qt::SizeBDiagCursor},
    };
    for (const Case& c : cases) {
        moveTo(QPointF(100, 50), false);
        EXPECT_EQ(scene->hoveredEdges(), 0);
        moveTo(c.point, false);
        EXPECT_EQ(scene->hoveredEdges(), c.edges) << c.point.x() << ", " << c.point.y();
        EXPECT_TRUE(scene->hasCursor());
        EXPECT_EQ(scene->cursor().shape(), c.cursor);
    }
    moveTo(QPointF(100, 50), false);
    EXPECT_FALSE(scene->hasCursor());

    // On a rectangle narrower than 6 screen pixels right beats left and bottom beats top.
    model->setValue(Model::ClipRect, QRect(50, 20, 2, 2));
    moveTo(QPointF(51, 21), false);
    EXPECT_EQ(scene->hoveredEdges(), Scene::RightEdge | Scene::BottomEdge);
}

TEST_F(EditBackgroundElementSceneTest, DraggingAnEdgePastItsOppositeLeavesOnePixel)
{
    scene->setMode(Scene::CropMode);
    model->setValue(Model::ClipRect, QRect(50, 20, 100, 60));
    moveTo(QPointF(150, 50), false);
    ASSERT_EQ(scene->hoveredEdges(), int(Scene::RightEdge));
    press(QPointF(150, 50));
    EXPECT_EQ(scene->interactionState(), Scene::MovingCropEdges);
    moveTo(QPointF(120, 50), true);
    EXPECT_EQ(clip(), QRect(50, 20, 70, 60));
    moveTo(QPointF(10, 50), true);
    EXPECT_EQ(clip(), QRect(50, 20, 1, 60));
    // Escape restores the rectangle from before the press.
    escape();
    EXPECT_EQ(clip(), QRect(50, 20, 100, 60));
    release(QPointF(10, 50));

    moveTo(QPointF(50, 20), false);
    ASSERT_EQ(scene->hoveredEdges(), Scene::LeftEdge | Scene::TopEdge);
    press(QPointF(50, 20));
    moveTo(QPointF(190, 95), true);
    release(QPointF(190, 95));
    EXPECT_EQ(clip(), QRect(149, 79, 1, 1));
}

TEST_F(EditBackgroundElementSceneTest, HandlesAndFrameKeepTheirScreenSizeAtAnyZoom)
{
    scene->setMode(Scene::CropMode);
    model->setValue(Model::ClipRect, QRect(50, 20, 100, 60));
    auto frameColumns = [this](double zoom) {
        view->setTransform(QTransform::fromScale(zoom, zoom));
        QImage shot(view->viewport()->size(), QImage::Format_RGB32);
        shot.fill(Qt::white);
        QPainter painter(&shot);
        view->viewport()->render(&painter);
        painter.end();
        // The frame's white and black pixels on a row through the crop, across the image; the
        // grey image and the veil over it are neither.
        const int y = view->mapFromScene(QPointF(100, 50)).y();
        const int end = view->mapFromScene(QPointF(199, 50)).x();
        int frame = 0;
        for (int x = 0; x < end; ++x)
            if (qGray(shot.pixel(x, y)) < 40 || qGray(shot.pixel(x, y)) > 240)
                ++frame;
        return frame;
    };
    EXPECT_EQ(frameColumns(1), frameColumns(2));
}

} // namespace EditBackgroundElementSceneTest
