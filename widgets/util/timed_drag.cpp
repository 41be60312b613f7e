#include "widgets/util/timed_drag.h"

#include <QDrag>
#include <QElapsedTimer>
#include <QPointer>

namespace {

// Longer than this counts as a placement.
constexpr qint64 placementThresholdMicroseconds = 499999;

qint64 monotonicMicroseconds()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.nsecsElapsed() / 1000;
}

} // namespace

bool execTimedDrag(QMimeData* data, Qt::DropActions actions, QObject* source)
{
    return execTimedDrag(data, actions, source, TimedDragHooks());
}

bool execTimedDrag(QMimeData* data, Qt::DropActions actions, QObject* source,
                   const TimedDragHooks& hooks, Qt::DropAction* dropAction)
{
    QPointer<QDrag> drag = new QDrag(source);
    drag->setMimeData(data);
    const auto clock = hooks.microseconds ? hooks.microseconds : monotonicMicroseconds;
    const qint64 before = clock();
    const Qt::DropAction taken = hooks.exec ? hooks.exec(*drag, actions) : drag->exec(actions);
    const qint64 after = clock();
    if (dropAction)
        *dropAction = taken;
    // The drag and its data go once the event loop runs again (QDrag::exec schedules that
    // itself on most platforms; a second request is harmless).
    if (drag)
        drag->deleteLater();
    return after - before > placementThresholdMicroseconds;
}
