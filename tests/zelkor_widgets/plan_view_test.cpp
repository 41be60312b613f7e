// The canvas view: Zoom To Fit before and after the first show, wheel and pinch zoom, sideways
// scrolling, hand scrolling with Space, the scene-rectangle margins, the rulers and the
// enter and leave events, all driven by constructed events as the platform delivers them.
#include "zelkor_widgets/plan_view.h"

#include "zelkor_widgets/fit_in_view_request_event.h"
#include "zelkor_widgets/graphics_scene_enter_event.h"
#include "zelkor_widgets/graphics_scene_leave_event.h"
#include "zelkor_widgets/plan_minimap.h"
#include "zelkor_widgets/plan_ruler_widget.h"
#include "zelkor_widgets/plan_scene.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace plan_view_test {

// Counts the band selections and the view events of a canvas.
class CountingScene : public PlanScene
{
public:
    int enters = 0;
    int leaves = 0;
    std::vector<QRectF> bands;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == GraphicsSceneEnterEvent::type())
            ++enters;
        if (event->type() == GraphicsSceneLeaveEvent::type())
            ++leaves;
        return PlanScene::event(event);
    }
    void rubberBandSelect(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers,
                          int phase) override
    {
        if (phase == 1)
            bands.push_back(QRectF(from, to).normalized());
    }
};

struct Fixture
{
    PlanTransformController controller;
    CountingScene scene;
    std::unique_ptr<PlanView> view = std::make_unique<PlanView>();

    explicit Fixture(QRectF sceneRect = QRectF(0, 0, 1000, 500))
    {
        scene.setSceneRect(sceneRect);
        view->setTransformController(&controller);
        view->setScene(&scene);
    }

    void show(QSize size = QSize(400, 300))
    {
        view->resize(size);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    void wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers)
    {
        QWidget* port = view->viewport();
        QWheelEvent event(QPointF(at), QPointF(port->mapToGlobal(at)), QPoint(), angle,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(port, &event);
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget* port = view->viewport();
        QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(port->mapToGlobal(at)), button,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &event);
    }

    void key(QEvent::Type type, int code)
    {
        QKeyEvent event(type, code, Qt::NoModifier);
        QCoreApplication::sendEvent(view.get(), &event);
    }
};

TEST(PlanView, ZoomToFitBeforeTheFirstShowWaitsForTheFirstResize)
{
    Fixture f;
    EXPECT_EQ(f.view->zoomToFitAction()->shortcut(), QKeySequence("Ctrl+F"));
    f.view->zoomToFitAction()->trigger();
    EXPECT_EQ(f.controller.zoomLevel(), 100);
    f.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    f.view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int bar = f.view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, f.view.get());
    f.show(QSize(405 + bar, 305 + bar));
    ASSERT_EQ(f.view->viewport()->size(), QSize(405, 305));
    EXPECT_NEAR(f.controller.zoomLevel(), 39.5, 1e-9);
    EXPECT_EQ(f.controller.center(), QPointF(500, 250));
    EXPECT_NEAR(f.view->transform().m11(), 0.395, 1e-9);
}

// The fitted canvas, in viewport pixels, once the scroll bars have settled.
QRectF fittedCanvas(PlanView& view)
{
    QCoreApplication::processEvents();
    return view.transform().mapRect(view.planScene()->contentRect()).translated(
        -view.horizontalScrollBar()->value(), -view.verticalScrollBar()->value());
}

// Zoom To Fit leaves the canvas wholly inside the viewport with equal margins, also when the
// scroll bars appear or vanish because of the fit and the view keeps no centre on resizes (as
// the application's canvas view): the centre is taken in the viewport the bars leave.
TEST(PlanView, ZoomToFitCentresTheCanvasInTheViewportTheScrollBarsLeave)
{
    struct Case
    {
        QGraphicsView::ViewportAnchor resizeAnchor;
        double startZoom;
        QSize size;
    };
    const Case cases[] = {
        {QGraphicsView::NoAnchor, 1, QSize(900, 600)},
        {QGraphicsView::NoAnchor, 100, QSize(900, 600)},
        {QGraphicsView::NoAnchor, 1, QSize(600, 700)},
        {QGraphicsView::NoAnchor, 100, QSize(601, 699)},
        {QGraphicsView::AnchorViewCenter, 1, QSize(900, 600)},
        {QGraphicsView::AnchorViewCenter, 100, QSize(601, 699)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.resizeAnchor << " start " << c.startZoom
                                        << " size " << c.size.width() << "x" << c.size.height());
        Fixture f(QRectF(0, 0, 4000, 2500));
        f.controller.setZoomRange(1, 100);
        f.view->setResizeAnchor(c.resizeAnchor);
        f.view->setSceneRectMargin(2, 3);
        f.controller.setZoomLevel(c.startZoom);
        f.show(c.size);
        QCoreApplication::processEvents();
        ASSERT_EQ(f.view->verticalScrollBar()->isVisible(), c.startZoom > 1);
        f.view->zoomToFitAction()->trigger();
        const QRectF canvas = fittedCanvas(*f.view);
        const QSize port = f.view->viewport()->size();
        ASSERT_TRUE(f.view->verticalScrollBar()->isVisible());
        ASSERT_TRUE(f.view->horizontalScrollBar()->isVisible());
        const double left = canvas.left();
        const double right = port.width() - canvas.right();
        const double top = canvas.top();
        const double bottom = port.height() - canvas.bottom();
        EXPECT_GE(std::min({left, right, top, bottom}), 0);
        EXPECT_NEAR(left, right, 1);
        EXPECT_NEAR(top, bottom, 1);
        // The controller keeps the canvas centre as the view's centre.
        EXPECT_NEAR(f.controller.center().x(), 2000, 1 / f.view->transform().m11());
        EXPECT_NEAR(f.controller.center().y(), 1250, 1 / f.view->transform().m11());
    }
}

// A project opened over another with the same canvas: the new scene scrolls the view, and the
// fit comes before the view has told the controller its new centre. The fit gives the level and
// centre the controller holds already; the view is centred on the canvas all the same.
TEST(PlanView, AFitToTheCentreTheControllerHoldsStillCentresTheView)
{
    Fixture f(QRectF(0, 0, 4000, 2500));
    f.controller.setZoomRange(1, 100);
    f.view->setResizeAnchor(QGraphicsView::NoAnchor);
    f.view->setSceneRectMargin(2, 3);
    f.show(QSize(900, 600));
    f.view->zoomToFitAction()->trigger();
    QCoreApplication::processEvents();
    const QPointF centre = f.controller.center();

    // Scrolled, and fitted before the event loop runs again.
    f.view->horizontalScrollBar()->setValue(f.view->horizontalScrollBar()->minimum());
    f.view->verticalScrollBar()->setValue(f.view->verticalScrollBar()->minimum());
    f.view->zoomToFitAction()->trigger();
    const QRectF canvas = fittedCanvas(*f.view);
    const QSize port = f.view->viewport()->size();
    EXPECT_NEAR(f.controller.center().x(), centre.x(), 1 / f.view->transform().m11());
    EXPECT_NEAR(f.controller.center().y(), centre.y(), 1 / f.view->transform().m11());
    EXPECT_GE(std::min(canvas.left(), canvas.top()), 0);
    EXPECT_NEAR(canvas.left(), port.width() - canvas.right(), 1);
    EXPECT_NEAR(canvas.top(), port.height() - canvas.bottom(), 1);
}

// A window that shows another canvas (a project opened from the landing page, with the pointer
// over where the canvas appears): the fit waits while the view is hidden and runs as it comes
// back; the view then shows that canvas centred, not the point under the pointer of its last
// mouse move over the previous canvas.
TEST(PlanView, AFitWhileHiddenStaysCentredWhenTheViewComesBackUnderThePointer)
{
    Fixture f(QRectF(0, 0, 8000, 6000));
    f.controller.setZoomRange(1, 100);
    f.view->setResizeAnchor(QGraphicsView::NoAnchor);
    f.view->setSceneRectMargin(2, 3);
    f.show(QSize(700, 450));
    f.view->zoomToFitAction()->trigger();
    QCoreApplication::processEvents();
    f.mouse(QEvent::MouseMove, QPoint(30, 30), Qt::NoButton, Qt::NoButton);

    f.view->hide();
    f.scene.setSceneRect(QRectF());
    QCoreApplication::processEvents();
    f.scene.setSceneRect(QRectF(0, 0, 21000, 13000));
    f.view->zoomToFitWhenShown();
    f.view->setAttribute(Qt::WA_UnderMouse, true);
    QCursor::setPos(f.view->viewport()->mapToGlobal(QPoint(600, 300)));
    f.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.view.get()));

    const QRectF canvas = fittedCanvas(*f.view);
    const QSize port = f.view->viewport()->size();
    EXPECT_GE(std::min(canvas.left(), canvas.top()), 0);
    // Whole pixels of scroll position: within two pixels of the middle.
    EXPECT_NEAR(canvas.left(), port.width() - canvas.right(), 2);
    EXPECT_NEAR(canvas.top(), port.height() - canvas.bottom(), 2);
    EXPECT_NEAR(f.controller.center().x(), 10500, 2 / f.view->transform().m11());
    EXPECT_NEAR(f.controller.center().y(), 6500, 2 / f.view->transform().m11());
}

TEST(PlanView, AFitRequestFromTheSceneZoomsToItsRectangle)
{
    Fixture f;
    f.show();
    FitInViewRequestEvent request(QRectF(0, 0, 200, 100));
    QCoreApplication::sendEvent(f.view.get(), &request);
    EXPECT_GT(f.controller.zoomLevel(), 150);
    EXPECT_NEAR(f.view->transform().m11(), f.controller.zoomLevel() / 100, 1e-9);
}

// A zoom to a rectangle (the scene's request, a middle-button drag) centres the rectangle in the
// viewport the scroll bars leave once the zoom has shown or hidden them.
TEST(PlanView, AZoomToARectangleCentresItInTheViewportTheScrollBarsLeave)
{
    const QSize sizes[] = {QSize(900, 600), QSize(601, 699)};
    const double startZooms[] = {1, 100};
    for (const QSize size : sizes) {
        for (const double startZoom : startZooms) {
            SCOPED_TRACE(testing::Message() << "start " << startZoom << " size " << size.width()
                                            << "x" << size.height());
            Fixture f(QRectF(0, 0, 4000, 2500));
            f.controller.setZoomRange(1, 1000);
            f.view->setResizeAnchor(QGraphicsView::NoAnchor);
            f.view->setSceneRectMargin(2, 3);
            f.controller.setZoomLevel(startZoom);
            f.show(size);
            QCoreApplication::processEvents();
            ASSERT_EQ(f.view->verticalScrollBar()->isVisible(), startZoom > 1);
            const QRectF target(1000, 600, 400, 200);
            FitInViewRequestEvent request(target);
            QCoreApplication::sendEvent(f.view.get(), &request);
            QCoreApplication::processEvents();
            ASSERT_TRUE(f.view->verticalScrollBar()->isVisible());
            ASSERT_TRUE(f.view->horizontalScrollBar()->isVisible());
            const QRectF shown = f.view->transform().mapRect(target).translated(
                -f.view->horizontalScrollBar()->value(), -f.view->verticalScrollBar()->value());
            const QSize port = f.view->viewport()->size();
            EXPECT_NEAR(shown.left(), port.width() - shown.right(), 2);
            EXPECT_NEAR(shown.top(), port.height() - shown.bottom(), 2);
            EXPECT_GE(std::min(shown.left(), shown.top()), -1);
            EXPECT_NEAR(f.view->transform().m11(), f.controller.zoomLevel() / 100, 1e-9);
        }
    }
}

TEST(PlanView, CtrlAndAHalfNotchZoomsHalfAStepAroundThePointer)
{
    Fixture f;
    f.show();
    const QPoint at(100, 80);
    const QPointF before = f.view->mapToScene(at);
    f.wheel(at, QPoint(0, 60), Qt::ControlModifier);
    EXPECT_NEAR(f.controller.zoomLevel(), 100 * std::pow(1.05, 0.5), 1e-9);
    const QPointF after = f.view->mapToScene(at);
    EXPECT_NEAR(after.x(), before.x(), 1.5);
    EXPECT_NEAR(after.y(), before.y(), 1.5);
    // Shift with Ctrl zooms as well.
    f.wheel(at, QPoint(0, 120), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NEAR(f.controller.zoomLevel(), 100 * std::pow(1.05, 1.5), 1e-9);
}

TEST(PlanView, ShiftAndTheWheelScrollSideways)
{
    Fixture f(QRectF(0, 0, 4000, 4000));
    f.show();
    const int h = f.view->horizontalScrollBar()->value();
    const int v = f.view->verticalScrollBar()->value();
    f.wheel(QPoint(50, 50), QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_GT(f.view->horizontalScrollBar()->value(), h);
    EXPECT_EQ(f.view->verticalScrollBar()->value(), v);
    f.wheel(QPoint(50, 50), QPoint(0, -120), Qt::NoModifier);
    EXPECT_GT(f.view->verticalScrollBar()->value(), v);
}

TEST(PlanView, SpaceHandScrollsButNotDuringADrag)
{
    Fixture f(QRectF(0, 0, 4000, 4000));
    f.show();
    QWindow* window = f.view->windowHandle();
    const QPoint inPort = f.view->viewport()->mapTo(f.view.get(), QPoint(50, 50));
    QTest::mousePress(window, Qt::LeftButton, {}, inPort);
    f.key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_FALSE(f.controller.scrollDragAction()->isChecked());
    QTest::mouseRelease(window, Qt::LeftButton, {}, inPort);
    f.key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(f.controller.scrollDragAction()->isChecked());
    EXPECT_EQ(f.view->dragMode(), QGraphicsView::ScrollHandDrag);
    const int h = f.view->horizontalScrollBar()->value();
    f.mouse(QEvent::MouseButtonPress, QPoint(200, 100), Qt::LeftButton, Qt::LeftButton);
    f.mouse(QEvent::MouseMove, QPoint(150, 100), Qt::NoButton, Qt::LeftButton);
    f.mouse(QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
    f.mouse(QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.view->horizontalScrollBar()->value(), h + 100);
    f.key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_FALSE(f.controller.scrollDragAction()->isChecked());
    EXPECT_EQ(f.view->dragMode(), QGraphicsView::NoDrag);
    // Ctrl and the wheel do not zoom while hand scrolling.
    f.controller.scrollDragAction()->setChecked(true);
    f.wheel(QPoint(50, 50), QPoint(0, 120), Qt::ControlModifier);
    EXPECT_EQ(f.controller.zoomLevel(), 100);
}

TEST(PlanView, ADragOnTheViewDrawsABandThatSelects)
{
    Fixture f;
    f.show();
    f.mouse(QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    f.mouse(QEvent::MouseMove, QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.scene.interactionState(), PlanScene::BandDragging);
    f.mouse(QEvent::MouseMove, QPoint(120, 90), Qt::NoButton, Qt::LeftButton);
    f.mouse(QEvent::MouseButtonRelease, QPoint(120, 90), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(f.scene.bands.size(), 1u);
    EXPECT_EQ(f.scene.bands[0],
              QRectF(f.view->mapToScene(QPoint(20, 20)), f.view->mapToScene(QPoint(120, 90))));
    EXPECT_EQ(f.scene.interactionState(), PlanScene::Idle);
}

TEST(PlanView, AMiddleDragZoomsToItsRectangle)
{
    Fixture f;
    f.show();
    GraphicsSceneEnterEvent enter(f.view.get(), QPointF());
    QCoreApplication::sendEvent(&f.scene, &enter);
    f.mouse(QEvent::MouseButtonPress, QPoint(20, 20), Qt::MiddleButton, Qt::MiddleButton);
    f.mouse(QEvent::MouseMove, QPoint(120, 80), Qt::NoButton, Qt::MiddleButton);
    f.mouse(QEvent::MouseButtonRelease, QPoint(120, 80), Qt::MiddleButton, Qt::NoButton);
    EXPECT_GT(f.controller.zoomLevel(), 250);
    EXPECT_EQ(f.scene.interactionState(), PlanScene::Idle);
}

TEST(PlanView, APinchScalesTheZoomAtItsStart)
{
    Fixture f;
    f.show();
    f.controller.setZoomLevel(80);
    f.view->pinchZoom(Qt::GestureStarted, false, 1, QPointF(50, 50));
    f.view->pinchZoom(Qt::GestureUpdated, true, 1.5, QPointF(50, 50));
    EXPECT_NEAR(f.controller.zoomLevel(), 120, 1e-9);
    f.view->pinchZoom(Qt::GestureUpdated, true, 2, QPointF(50, 50));
    EXPECT_NEAR(f.controller.zoomLevel(), 160, 1e-9);
    f.view->pinchZoom(Qt::GestureUpdated, false, 3, QPointF(50, 50));
    EXPECT_NEAR(f.controller.zoomLevel(), 160, 1e-9);
    // A gesture event without a pinch is left to the base class.
    QGestureEvent none(QList<QGesture*>{});
    QCoreApplication::sendEvent(f.view.get(), &none);
}

TEST(PlanView, ADragNearTheEdgeAutoScrollsAndTheReleaseStopsIt)
{
    Fixture f(QRectF(0, 0, 4000, 4000));
    f.show();
    f.mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    f.mouse(QEvent::MouseMove, QPoint(2, 100), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(f.view->autoScrollController().isActive());
    f.mouse(QEvent::MouseButtonRelease, QPoint(2, 100), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(f.view->autoScrollController().isActive());
}

TEST(PlanView, TheActionsCarryTheirTexts)
{
    Fixture f;
    f.show();
    EXPECT_EQ(f.view->zoomToFitAction()->text(), "Zoom To Fit");
    EXPECT_EQ(f.view->showMinimapAction()->text(), "Show Minimap");
    EXPECT_EQ(f.view->cornerAction(PlanView::BottomRight)->text(), "Bottom right");
    EXPECT_TRUE(f.view->cornerAction(PlanView::BottomRight)->isChecked());
    f.view->checkCornerAction(PlanView::TopRight);
    EXPECT_TRUE(f.view->cornerAction(PlanView::TopRight)->isChecked());
    EXPECT_FALSE(f.view->cornerAction(PlanView::BottomRight)->isChecked());
}

TEST(PlanView, TheRelativeMarginWidensTheViewsSceneRectangle)
{
    Fixture f(QRectF(0, 0, 100, 50));
    f.view->setSceneRectMargin(2, 3);
    EXPECT_EQ(f.view->sceneRect(), QRectF(-100, -50, 300, 150));
    f.view->setSceneRectMargin(1, 10);
    EXPECT_EQ(f.view->sceneRect(), QRectF(-10, -10, 120, 70));
}

TEST(PlanView, ReplacingTheSceneUnderThePointerSendsLeaveAndEnter)
{
    Fixture f;
    f.show();
    CountingScene other;
    f.view->setAttribute(Qt::WA_UnderMouse, true);
    f.view->setScene(&other);
    EXPECT_EQ(f.scene.leaves, 1);
    EXPECT_EQ(other.enters, 1);
    EXPECT_EQ(f.scene.views().size(), 0);
}

TEST(PlanView, ASceneDestroyedWhileShownLeavesTheViewEmpty)
{
    Fixture f;
    f.show();
    auto* doomed = new PlanScene;
    doomed->setSceneRect(0, 0, 10, 10);
    f.view->setScene(doomed);
    delete doomed;
    EXPECT_EQ(f.view->planScene(), nullptr);
    f.view->zoomToFitWhenShown();
    f.wheel(QPoint(10, 10), QPoint(0, 120), Qt::ControlModifier);
    f.view->setScene(&f.scene);
    EXPECT_EQ(f.view->planScene(), &f.scene);
}

TEST(PlanView, RulersFollowTheZoomAndTheScenesGrid)
{
    Fixture f;
    f.view->setRulersVisible(true);
    f.show();
    ASSERT_NE(f.view->horizontalRuler(), nullptr);
    f.scene.setGridSpacing(25);
    EXPECT_EQ(f.view->horizontalRuler()->gridSpacing(), 25);
    EXPECT_EQ(f.view->verticalRuler()->gridSpacing(), 25);
    f.controller.setZoomLevel(50);
    EXPECT_EQ(f.view->horizontalRuler()->pixelsPerUnit(), 0.5);
    const QPointF origin = f.view->mapFromScene(QPointF(0, 0));
    EXPECT_EQ(f.view->horizontalRuler()->start(), origin.x());
    f.view->updateCursorGuides(QPoint(10, 10));
    EXPECT_EQ(f.view->horizontalRuler()->marker(), f.view->mapToScene(QPoint(10, 10)).x());
    f.view->setRulersVisible(false);
    EXPECT_FALSE(f.view->horizontalRuler()->isVisible());
}

TEST(PlanView, TheMinimapSitsInItsCornerAndShowsTheVisibleRectangle)
{
    Fixture f;
    auto* minimap = new PlanMinimap;
    f.view->setMinimap(minimap);
    f.view->showMinimapAction()->setChecked(true);
    f.show(QSize(600, 400));
    EXPECT_TRUE(minimap->isVisible());
    EXPECT_EQ(minimap->parentWidget(), f.view.get());
    EXPECT_EQ(
        minimap->geometry().right(),
        f.view->width() - 1 -
            (f.view->verticalScrollBar()->isVisible() ? f.view->verticalScrollBar()->width() : 0));
    f.view->cornerAction(PlanView::TopLeft)->trigger();
    EXPECT_EQ(minimap->pos(), QPoint(0, 0));
    f.controller.setZoomLevel(200);
    EXPECT_EQ(minimap->slider()->value(), 200);
}

// What the viewport shows through the view's background cache and drawn straight.
struct Paintings
{
    QImage cached;
    QImage straight;
};

Paintings paintBothWays(PlanView& view)
{
    Paintings paintings;
    view.setCacheMode(QGraphicsView::CacheBackground);
    paintings.cached = view.viewport()->grab().toImage();
    view.setCacheMode(QGraphicsView::CacheNone);
    paintings.straight = view.viewport()->grab().toImage();
    view.setCacheMode(QGraphicsView::CacheBackground);
    return paintings;
}

// The cached background shows pixel for pixel what drawing it on every repaint shows, at
// several zoom levels, after scrolling (the cache is shifted and its new strip drawn), and
// after each grid setter (the cache is redrawn, never stale).
TEST(PlanView, TheCachedBackgroundPaintsWhatDrawingItStraightPaints)
{
    EXPECT_EQ(PlanView().cacheMode(), QGraphicsView::CacheBackground);
    struct Case
    {
        int style;
        double zoom;
        QPoint scroll;
    };
    const Case cases[] = {{PlanScene::LineGrid, 0, QPoint()},   {PlanScene::LineGrid, 37, {}},
                          {PlanScene::LineGrid, 100, {}},       {PlanScene::LineGrid, 37, {13, 7}},
                          {PlanScene::LineGrid, 250, {-9, 31}}, {PlanScene::DotGrid, 0, {}},
                          {PlanScene::DotGrid, 37, {5, 11}},    {PlanScene::DotGrid, 100, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " zoom " << c.zoom);
        Fixture f(QRectF(0, 0, 10000, 8000));
        f.controller.setZoomRange(0.1, 400);
        f.scene.setBackgroundColour(Qt::white);
        f.scene.setGridStyle(c.style);
        f.scene.setGridSpacing(100);
        f.scene.setGridSubdivisions(5);
        f.scene.addRect(QRectF(300, 300, 2000, 1000), QPen(Qt::black, 0), QBrush(Qt::cyan));
        f.show(QSize(403, 301));
        if (c.zoom == 0)
            f.view->zoomToFitWhenShown();
        else
            f.controller.setZoomLevel(c.zoom);
        QCoreApplication::processEvents();
        f.view->viewport()->grab();
        if (!c.scroll.isNull()) {
            f.view->horizontalScrollBar()->setValue(f.view->horizontalScrollBar()->value() +
                                                    c.scroll.x());
            f.view->verticalScrollBar()->setValue(f.view->verticalScrollBar()->value() +
                                                  c.scroll.y());
        }
        const Paintings first = paintBothWays(*f.view);
        EXPECT_EQ(first.cached, first.straight);
        f.view->viewport()->grab();
        f.scene.setGridColour(QColor(200, 40, 40));
        f.scene.setGridSpacing(50);
        const Paintings changed = paintBothWays(*f.view);
        EXPECT_EQ(changed.cached, changed.straight);
        EXPECT_NE(changed.cached, first.cached);
    }
}

} // namespace plan_view_test
