#include "helpers/configure_tags/opening_times_mouse_handler.h"

#include "commands/open_period_commands.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/view_item_cache.h"

#include "zelkor_core/calendar.h"

#include <QMouseEvent>

#include <memory>

namespace {

constexpr qint64 secondsPerDay = 86400;

const int timeRangeInWeekType = qRegisterMetaType<TimeRangeInWeek>("TimeRangeInWeek");

} // namespace

OpeningTimesMouseHandler::OpeningTimesMouseHandler(TovikAppEngine& engine, int tagSetId,
                                                   QObject* parent)
    : QObject(parent), m_engine(engine), m_tagSetId(tagSetId)
{
    Q_UNUSED(timeRangeInWeekType);
}

OpeningTimesMouseHandler::~OpeningTimesMouseHandler() = default;

TimeRangeInWeek OpeningTimesMouseHandler::hourFrom(const QDateTime& start)
{
    if (!start.isValid())
        return {};
    const QTime startTime = start.time();
    const QTime endTime = startTime.addSecs(3600);
    const int startDay = weekdayIndex(start.date());
    const int endDay = addDaysToWeekday(startDay, endTime < startTime ? 1 : 0);
    return TimeRangeInWeek(static_cast<std::uint8_t>(startDay), startTime,
                           static_cast<std::uint8_t>(endDay), endTime);
}

TimeRangeInWeek OpeningTimesMouseHandler::rangeBetween(const QDateTime& start, const QDateTime& end)
{
    if (!start.isValid() || !end.isValid())
        return {};
    const qint64 seconds = start.secsTo(end);
    const QTime startTime = start.time();
    const QTime endTime = startTime.addSecs(static_cast<int>(seconds % secondsPerDay));
    const int startDay = weekdayIndex(start.date());
    const qint64 days = seconds / secondsPerDay + (endTime < startTime ? 1 : 0);
    const int endDay = addDaysToWeekday(startDay, static_cast<int>(days % 7));
    return TimeRangeInWeek(static_cast<std::uint8_t>(startDay), startTime,
                           static_cast<std::uint8_t>(endDay), endTime);
}

void OpeningTimesMouseHandler::addNewRange(const QDateTime& start, const QDateTime& end)
{
    const TimeRangeInWeek range = rangeBetween(start, end);
    if (range.startTime.isValid() && range.endTime.isValid())
        emit addNewPeriod(range);
}

template <class Command>
void OpeningTimesMouseHandler::pushTimeCommand(std::int32_t eventId, const QDateTime& at)
{
    if (eventId < 0 || m_tagSetId < 0 || !at.isValid())
        return;
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return;
    auto command =
        std::make_unique<Command>(static_cast<Archive::ObjectId>(eventId), weekdayIndex(at.date()),
                                  at.time(), static_cast<Archive::ObjectId>(m_tagSetId));
    undo->push(command);
}

void OpeningTimesMouseHandler::moveInstance(const Scheduling::EventInstance& occurrence,
                                            const QDateTime& start)
{
    pushTimeCommand<MoveOpenPeriodCommand>(occurrence.eventId, start);
}

void OpeningTimesMouseHandler::modifyInstanceStart(const Scheduling::EventInstance& occurrence,
                                                   const QDateTime& start)
{
    pushTimeCommand<SetOpenPeriodStartCommand>(occurrence.eventId, start);
}

void OpeningTimesMouseHandler::modifyInstanceEnd(const Scheduling::EventInstance& occurrence,
                                                 const QDateTime& end)
{
    pushTimeCommand<SetOpenPeriodEndCommand>(occurrence.eventId, end);
}

bool OpeningTimesMouseHandler::handlePress(QMouseEvent* event, int clickCount)
{
    if (clickCount != 2)
        return false;
    const QPoint point(qRound(event->localPos().x()), qRound(event->localPos().y()));
    if (const Scheduling::Views::Item* item = itemAtPoint(QPointF(point))) {
        if (item->occurrence && item->occurrence->eventId >= 0)
            emit editPeriod(static_cast<Archive::ObjectId>(item->occurrence->eventId));
        return false;
    }
    const TimeRangeInWeek range = hourFrom(dateTimeAtCell(cellAtPoint(point)));
    if (!range.startTime.isValid())
        return false;
    emit addNewPeriod(range);
    return true;
}
