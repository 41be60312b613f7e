#include "plan_drop.h"

#include "program_road.h"

#include "widgets/tovik_plan_view.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

namespace EndToEnd {

Qt::DropAction dropOnPlan(TovikPlanView& view, const std::vector<QPoint>& points,
                          const QMimeData* data, Qt::DropActions actions, bool& entered,
                          const std::function<void()>& overThePlan)
{
    QWidget* port = view.viewport();
    QDragEnterEvent enter(points.front(), actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &enter);
    entered = enter.isAccepted();
    if (!entered)
        return Qt::IgnoreAction;
    bool taken = false;
    for (const QPoint& at : points) {
        settle(20);
        QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(port, &move);
        taken = move.isAccepted() && move.dropAction() != Qt::IgnoreAction;
    }
    if (overThePlan)
        overThePlan();
    if (!taken)
        return Qt::IgnoreAction;
    QDropEvent drop(points.back(), actions, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

} // namespace EndToEnd
