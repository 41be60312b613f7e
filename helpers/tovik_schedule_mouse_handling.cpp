#include "helpers/tovik_schedule_mouse_handling.h"

#include "commands/schedule_commands.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/scheduling_event.h"
#include "scheduling/views/view_item_cache.h"

#include "archive/const_object_ptr.h"

#include <QMouseEvent>

TovikScheduleMouseHandling::TovikScheduleMouseHandling(TovikAppEngine* engine) : m_engine(engine)
{
    qRegisterMetaType<std::chrono::seconds>();
}

TovikScheduleMouseHandling::~TovikScheduleMouseHandling() = default;

bool TovikScheduleMouseHandling::handlePress(QMouseEvent* event, int clickCount)
{
    const QPoint point(qRound(event->localPos().x()), qRound(event->localPos().y()));
    Scheduling::Views::Item* item = itemAtPoint(QPointF(point));
    if (clickCount == 1) {
        if (item == nullptr)
            emit dateSelected(dateTimeAtCell(cellAtPoint(point)).date());
        return false;
    }
    if (clickCount != 2)
        return false;
    if (item != nullptr) {
        if (!item->enabled)
            return false;
        emit editEvent(Archive::ObjectId(item->eventId));
        return true;
    }
    const QDateTime start = dateTimeAtCell(cellAtPoint(point));
    if (!start.isValid())
        return false;
    emit addNewEvent(start, std::chrono::seconds(3600));
    return true;
}

void TovikScheduleMouseHandling::addNewRange(const QDateTime& start, const QDateTime& end)
{
    emit addNewEvent(start, std::chrono::seconds(start.secsTo(end)));
}

bool TovikScheduleMouseHandling::isExcluded(const Scheduling::EventInstance& occurrence,
                                            const QDateTime& start)
{
    if (occurrence.eventId < 0)
        return false;
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(
        Archive::ObjectId(occurrence.eventId));
    return event && event->isExceptionForSeriesDate(start.date());
}

template <class Command>
void TovikScheduleMouseHandling::pushCommand(std::unique_ptr<Command> command)
{
    if (TovikUndoManager* manager = m_engine ? engineUndoManager(*m_engine) : nullptr)
        manager->push(command);
}

void TovikScheduleMouseHandling::moveInstance(const Scheduling::EventInstance& occurrence,
                                              const QDateTime& start)
{
    if (isExcluded(occurrence, start)) {
        emit moveInstanceFailed(Archive::ObjectId(occurrence.eventId), start.date());
        return;
    }
    pushCommand(std::make_unique<MoveScheduledEventInstanceCommand>(
        Archive::ObjectId(occurrence.eventId), occurrence.seriesDate, start));
}

void TovikScheduleMouseHandling::modifyInstanceStart(const Scheduling::EventInstance& occurrence,
                                                     const QDateTime& start)
{
    if (isExcluded(occurrence, start)) {
        emit modifyInstanceStartFailed(Archive::ObjectId(occurrence.eventId), start.date());
        return;
    }
    pushCommand(std::make_unique<SetEventInstanceStartCommand>(occurrence, start));
}

void TovikScheduleMouseHandling::modifyInstanceEnd(const Scheduling::EventInstance& occurrence,
                                                   const QDateTime& end)
{
    pushCommand(std::make_unique<SetEventInstanceEndCommand>(occurrence, end));
}
