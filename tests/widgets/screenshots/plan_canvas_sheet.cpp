#include "plan_canvas_sheet.h"

#include "zelkor_widgets/plan_minimap.h"
#include "zelkor_widgets/plan_scene.h"
#include "zelkor_widgets/plan_tool_tip.h"
#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/plan_view.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

// A plan of 1000 x 600 units with a few rooms and round fixtures.
void fillScene(PlanScene& scene)
{
    scene.setSceneRect(0, 0, 1000, 600);
    scene.setBackgroundColour(QColor(0xF4, 0xF4, 0xF0));
    scene.setGridColour(QColor(0x70, 0x80, 0x90));
    scene.setGridSpacing(10);
    scene.setGridSubdivisions(5);
    const QPen wall(QColor(0x40, 0x40, 0x48), 3);
    for (const QRectF& room :
         {QRectF(50, 50, 400, 250), QRectF(450, 50, 500, 250), QRectF(50, 300, 900, 250)})
        scene.addRect(room, wall);
    for (int i = 0; i < 12; ++i) {
        auto* fixture = scene.addEllipse(QRectF(-12, -12, 24, 24), QPen(Qt::black, 1),
                                         QBrush(QColor::fromHsv(i * 30, 160, 240)));
        fixture->setPos(110 + (i % 6) * 150, 170 + (i / 6) * 260);
    }
    auto* tip = new PlanToolTip;
    tip->setText(QStringLiteral("Lobby 12.5 m"));
    tip->setPos(450, 300);
    scene.addItem(tip);
}

struct Canvas
{
    PlanTransformController controller;
    PlanScene scene;
    PlanView view;

    Canvas()
    {
        fillScene(scene);
        view.setTransformController(&controller);
        view.setScene(&scene);
        view.resize(900, 620);
        view.zoomToFitWhenShown();
    }
};

bool render(Canvas& canvas, const QString& path, const std::function<void()>& afterShow = {})
{
    canvas.view.show();
    if (!QTest::qWaitForWindowExposed(&canvas.view))
        return false;
    QApplication::processEvents();
    if (afterShow)
        afterShow();
    QApplication::processEvents();
    const bool saved = canvas.view.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    canvas.view.hide();
    return saved;
}

void sendMouse(QWidget* port, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(port->mapToGlobal(at)), button,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &event);
}

} // namespace

bool renderPlanCanvasPages(const QString& folder)
{
    bool ok = true;
    {
        Canvas lines;
        lines.scene.setGridStyle(PlanScene::LineGrid);
        lines.view.setRulersVisible(true);
        ok = render(lines, folder + "/canvas_lines.png",
                    [&lines] { lines.view.updateCursorGuides(QPoint(300, 200)); }) &&
             ok;
    }
    {
        Canvas dots;
        dots.scene.setGridStyle(PlanScene::DotGrid);
        dots.scene.setGridSpacing(20);
        dots.view.setMinimap(new PlanMinimap);
        dots.view.showMinimapAction()->setChecked(true);
        dots.controller.setZoomLevel(160);
        dots.controller.setCenter(QPointF(300, 200));
        ok = render(dots, folder + "/canvas_dots.png") && ok;
    }
    {
        Canvas band;
        band.scene.setGridStyle(PlanScene::LineGrid);
        ok = render(band, folder + "/canvas_band.png",
                    [&band] {
                        QWidget* port = band.view.viewport();
                        sendMouse(port, QEvent::MouseButtonPress, QPoint(120, 120), Qt::LeftButton,
                                  Qt::LeftButton);
                        sendMouse(port, QEvent::MouseMove, QPoint(300, 260), Qt::NoButton,
                                  Qt::LeftButton);
                        sendMouse(port, QEvent::MouseMove, QPoint(520, 400), Qt::NoButton,
                                  Qt::LeftButton);
                    }) &&
             ok;
    }
    return ok;
}
