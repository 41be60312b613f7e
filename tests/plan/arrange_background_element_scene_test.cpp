// The arrange scene in a canvas view under real mouse and key events: clicks select, a click on
// one of several selected images keeps only it, a drag moves the whole selection in one undo
// step and stops at the scene rectangle without trails of transparent images, Escape takes the
// preview back, and the canvas frame and selection outlines are drawn over the images.
#include "background_project_test.h"

#include "zelkor_core/image_layer.h"
#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/plan_view.h"

#include <QAction>
#include <QTest>

namespace BackgroundTest {

using Model = BackgroundElementModel;

class ArrangeBackgroundElementSceneTest : public BackgroundProjectTest
{
protected:
    void SetUp() override
    {
        BackgroundProjectTest::SetUp();
        edit([] { Archive::ObjectPtr<Layout>::edit(0)->setSize(QSize(400, 300)); });
        a = add(image("a.png", QSize(100, 100)), QPointF(0, 0));
        b = add(image("b.png", QSize(100, 100)), QPointF(150, 0));
        c = add(image("c.png", QSize(100, 100)), QPointF(300, 0));
        controller.setZoomLevel(100);
        controller.setCenter(QPointF(200, 150));
        view.setTransformController(&controller);
        view.setScene(model->scene());
        view.resize(600, 450);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        steps = stack().count();
    }

    QPoint at(QPointF scenePoint) const
    {
        const QPoint point = view.mapFromScene(scenePoint);
        EXPECT_TRUE(view.viewport()->rect().contains(point));
        return point;
    }

    void press(QPointF scenePoint, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, modifiers, at(scenePoint));
    }
    void release(QPointF scenePoint, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, modifiers, at(scenePoint));
    }
    // Moves with the left button held, in steps, to a viewport point.
    void dragTo(QPoint from, QPoint to)
    {
        for (int step = 1; step <= 5; ++step) {
            const QPoint point = from + (to - from) * step / 5;
            QMouseEvent move(QEvent::MouseMove, point, view.viewport()->mapToGlobal(point),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view.viewport(), &move);
        }
    }
    void selectAll() { model->setSelection(idSet({a, b, c}), Model::Select); }
    QPointF drawnAt(Archive::ObjectId id) const { return model->layer(id)->rect().topLeft(); }
    QPointF storedAt(Archive::ObjectId id) const { return model->element(id)->getPosition(); }

    PlanTransformController controller;
    PlanView view;
    Archive::ObjectId a = Archive::INVALID_OBJECT;
    Archive::ObjectId b = Archive::INVALID_OBJECT;
    Archive::ObjectId c = Archive::INVALID_OBJECT;
    int steps = 0;
};

TEST_F(ArrangeBackgroundElementSceneTest, SceneLeavesRoomAroundTheCanvasAndCommitsAtTheRelease)
{
    ArrangeBackgroundElementScene* scene = model->scene();
    EXPECT_EQ(scene->parent(), model.get());
    EXPECT_EQ(scene->sceneRect(), QRectF(-800, -600, 2000, 1500));
    EXPECT_EQ(scene->canvasSize(), QSizeF(400, 300));
    EXPECT_FALSE(scene->rubberBandEnabled());
    EXPECT_EQ(scene->moveCommitInterval(), 0);
}

TEST_F(ArrangeBackgroundElementSceneTest, ClickOnOneOfSeveralSelectedKeepsOnlyIt)
{
    selectAll();
    press(QPointF(200, 50));
    EXPECT_TRUE(model->isSelected(a));
    release(QPointF(200, 50));
    EXPECT_FALSE(model->isSelected(a));
    EXPECT_TRUE(model->isSelected(b));
    EXPECT_FALSE(model->isSelected(c));
    EXPECT_EQ(stack().count(), steps);

    // An unselected image is selected at the press; Ctrl adds it.
    press(QPointF(20, 20), Qt::ControlModifier);
    EXPECT_TRUE(model->isSelected(a));
    EXPECT_TRUE(model->isSelected(b));
    release(QPointF(20, 20), Qt::ControlModifier);

    // Empty canvas clears at the release only.
    press(QPointF(50, 250));
    EXPECT_EQ(model->selection().count(), 2u);
    release(QPointF(50, 250));
    EXPECT_TRUE(model->selection().none());
}

TEST_F(ArrangeBackgroundElementSceneTest, DraggingOneMovesTheSelectionInOneStep)
{
    selectAll();
    const QPoint from = at(QPointF(200, 50));
    const QPoint to = from + QPoint(40, 30);
    const QPointF offset = view.mapToScene(to) - view.mapToScene(from);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    dragTo(from, to);
    // The preview moves the layers only.
    EXPECT_EQ(drawnAt(a), offset);
    EXPECT_EQ(storedAt(a), QPointF(0, 0));
    EXPECT_EQ(stack().count(), steps);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);

    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().undoText(), "Set Background Image Position");
    for (const auto& [id, start] : {std::pair{a, QPointF(0, 0)}, std::pair{b, QPointF(150, 0)},
                                    std::pair{c, QPointF(300, 0)}}) {
        EXPECT_EQ(storedAt(id), start + offset);
        EXPECT_EQ(drawnAt(id), start + offset);
        EXPECT_TRUE(model->isSelected(id));
    }
}

TEST_F(ArrangeBackgroundElementSceneTest, CtrlOnASelectedImageDeselectsWithoutAMove)
{
    selectAll();
    const QPoint from = at(QPointF(200, 50));
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::ControlModifier, from);
    EXPECT_FALSE(model->isSelected(b));
    EXPECT_EQ(model->scene()->interactionState(), PlanScene::Idle);
    dragTo(from, from + QPoint(50, 40));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::ControlModifier,
                        from + QPoint(50, 40));
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(drawnAt(a), QPointF(0, 0));
    EXPECT_TRUE(model->isSelected(a));
}

TEST_F(ArrangeBackgroundElementSceneTest, ADragStopsAtTheSceneRectangle)
{
    controller.setZoomLevel(10);
    QCoreApplication::processEvents();
    model->setSelection(a, Model::Select);
    const QPoint from = at(QPointF(50, 50));
    // The view's corner lies beyond the scene rectangle's top-left corner at this zoom.
    const QPoint to(2, 2);
    ASSERT_LT(view.mapToScene(to).x(), -850);
    ASSERT_LT(view.mapToScene(to).y(), -650);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    dragTo(from, to);
    EXPECT_EQ(drawnAt(a), QPointF(-800, -600));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(storedAt(a), QPointF(-800, -600));
}

TEST_F(ArrangeBackgroundElementSceneTest, EscapeTakesThePreviewBackAndRecordsNothing)
{
    model->setSelection(idSet({a, c}), Model::Select);
    const QPoint from = at(QPointF(50, 50));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    dragTo(from, from + QPoint(60, 70));
    EXPECT_NE(drawnAt(c), QPointF(300, 0));
    QTest::keyClick(view.viewport(), Qt::Key_Escape);
    EXPECT_EQ(drawnAt(a), QPointF(0, 0));
    EXPECT_EQ(drawnAt(c), QPointF(300, 0));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, from + QPoint(60, 70));
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(storedAt(c), QPointF(300, 0));
}

TEST_F(ArrangeBackgroundElementSceneTest, FrameAndSelectionAreDrawnOverTheImages)
{
    model->setSelection(b, Model::Select);
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    // The selection outline is three pixels of red around the selected image.
    const QPoint left = at(QPointF(150, 50));
    EXPECT_EQ(shot.pixelColor(left), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(left + QPoint(1, 0)), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(left + QPoint(3, 0)), QColor(Qt::red));
    // The canvas frame is black or white along its bottom edge, away from the images.
    const QColor frame = shot.pixelColor(at(QPointF(200, 300)));
    EXPECT_TRUE(frame == QColor(Qt::black) || frame == QColor(Qt::white))
        << frame.name().toStdString();
    const QPoint unselected = at(QPointF(300, 50));
    EXPECT_NE(shot.pixelColor(unselected + QPoint(1, 0)), QColor(Qt::red));
}

// A floor plan with a transparent background (an SVG drawing, say) dragged over the empty
// canvas: the view keeps the background in a cache, so the scene must paint over the places the
// image leaves, or its lines stay behind as trails.
TEST_F(ArrangeBackgroundElementSceneTest, ATransparentImageLeavesNoTrailWhenDragged)
{
    QImage drawing(QSize(100, 100), QImage::Format_ARGB32);
    drawing.fill(Qt::transparent);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 6; ++x)
            drawing.setPixelColor(x, y, Qt::red);
    const QString path = images.filePath("drawing.png");
    ASSERT_TRUE(drawing.save(path, "PNG"));
    const Archive::ObjectId d = add(path, QPointF(0, 150));
    model->updateStyle(); // as the canvas helper does when it is built
    model->setSelection(d, Model::Clear | Model::Select);
    QCoreApplication::processEvents();
    const QPoint line = at(QPointF(2, 200));
    ASSERT_EQ(view.grab().toImage().pixelColor(line), QColor(Qt::red));

    const QPoint from = at(QPointF(50, 200));
    const QPoint to = from + QPoint(60, 0);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    dragTo(from, to);
    QCoreApplication::processEvents();
    ASSERT_GT(drawnAt(d).x(), 40);
    const QImage shot = view.grab().toImage();
    EXPECT_NE(shot.pixelColor(line), QColor(Qt::red)) << "the line where the image was";
    // Inside the moved image, where it is transparent, no copy of the line either.
    EXPECT_NE(shot.pixelColor(at(drawnAt(d) + QPointF(30, 50))), QColor(Qt::red));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
}

// Zoom To Fit shows the canvas with its images, not the room left around them for dragging: the
// canvas fills most of the view's width, and an image dragged beside the canvas stays in view.
TEST_F(ArrangeBackgroundElementSceneTest, ZoomToFitShowsTheCanvasAndTheImagesBesideIt)
{
    controller.setZoomLevel(10);
    QCoreApplication::processEvents();
    const auto shown = [&](const QRectF& rect) {
        return QRectF(view.mapFromScene(rect.topLeft()), view.mapFromScene(rect.bottomRight()));
    };
    const QRectF viewport(view.viewport()->rect());

    view.zoomToFitAction()->trigger();
    QCoreApplication::processEvents();
    const QRectF canvas = shown(QRectF(0, 0, 400, 300));
    EXPECT_TRUE(viewport.adjusted(-1, -1, 1, 1).contains(canvas)) << canvas.width();
    EXPECT_GT(canvas.width(), viewport.width() / 2) << "the canvas, not the scene, is fitted";

    model->setSelection(c, Model::Clear | Model::Select);
    model->moveSelected(QPointF(500, 0), true);
    view.zoomToFitAction()->trigger();
    QCoreApplication::processEvents();
    const QRectF image = shown(model->layer(c)->rect());
    EXPECT_TRUE(viewport.adjusted(-1, -1, 1, 1).contains(image));
    EXPECT_TRUE(viewport.adjusted(-1, -1, 1, 1).contains(shown(QRectF(0, 0, 400, 300))));
}

} // namespace BackgroundTest
