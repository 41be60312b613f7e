#include "tovik_schedule_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/schedule_colour_scheme.h"
#include "helpers/tovik_schedule_column_view.h"
#include "helpers/tovik_schedule_grid_view.h"
#include "helpers/tovik_schedule_renderer.h"

#include "tests/support/daily_schedule_event.h"

#include "commands/operations/tag_set_operations.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/programming/scene.h"
#include "model/space.h"
#include "model/tag_set.h"
#include "scheduling/event/event_instance.h"
#include "scheduling/scheduling_event.h"
#include "scheduling/views/full_week_date_mapper.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>

#include <cstdio>
#include <deque>

namespace {

const QDate scheduleMonday(2024, 3, 4);

QDateTime wallClock(const QDate& date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute), Qt::UTC);
}

// The first space of the project, or none.
std::uint32_t firstSpace()
{
    for (std::uint32_t id = 0; id < 64; ++id)
        if (Archive::ConstObjectPtr<Space>::find(id))
            return id;
    return Archive::INVALID_OBJECT;
}

struct FixtureSchedule
{
    std::deque<Scheduling::EventInstance> occurrences;
};

// Makes the events in the project and their occurrences around the shown week, as the
// calendar's model would resolve them.
FixtureSchedule makeSchedule(TovikAppEngine& engine)
{
    FixtureSchedule schedule;
    Archive::EditTransaction transaction(0);
    const std::uint32_t opening =
        TovikOperations::createTagSet(TagSet::Type::Custom, *engine.flavour());
    const std::uint32_t cleaning =
        TovikOperations::createTagSet(TagSet::Type::Custom, *engine.flavour());
    const std::uint32_t dayNight =
        TovikOperations::createTagSet(TagSet::Type::DayNight, *engine.flavour());
    const auto tagOf = [](std::uint32_t tagSet) {
        return Archive::ConstObjectPtr<TagSet>::findCurrent(tagSet)->tagAt(0);
    };
    Archive::ObjectId scene = Archive::INVALID_OBJECT;
    {
        auto created = Archive::ObjectPtr<Scene>::create();
        created->setType(Scene::Static);
        created->setLocation(SpaceLocation(firstSpace(), QPointF()));
        Archive::addObject(getArrayIdForType<Scene>(), scene, created);
        UsageTracker::addScene(*Archive::ConstObjectPtr<Scene>::findCurrent(scene));
    }
    const auto addEvent = [](std::uint32_t type, std::uint32_t target, const QDateTime& start,
                             int minutes, int days, const QDate& edited = QDate()) {
        return std::int32_t(addDailyScheduleEvent(type, target, start, minutes, days, edited));
    };
    const std::uint32_t tag = Tovik::SchedulingEvent::tagTarget;
    auto& list = schedule.occurrences;
    const auto occur = [&list](std::int32_t id, const QDateTime& start, int minutes,
                               const QDate& seriesDate = QDate()) {
        list.emplace_back(start, qint64(minutes) * 60, id, seriesDate);
    };
    // Opening at 08:00 every weekday, two hours later on the Wednesday.
    const QDate wednesday = scheduleMonday.addDays(2);
    const std::int32_t opens =
        addEvent(tag, tagOf(opening), wallClock(scheduleMonday, 8), 90, 5, wednesday);
    for (int day = 0; day < 5; ++day) {
        const QDate date = scheduleMonday.addDays(day);
        occur(opens, wallClock(date, date == wednesday ? 10 : 8), 90, date);
    }
    const std::int32_t show = addEvent(Tovik::SchedulingEvent::sceneTarget, scene,
                                       wallClock(scheduleMonday.addDays(1), 13), 120, 1);
    occur(show, wallClock(scheduleMonday.addDays(1), 13), 120);
    const std::int32_t night =
        addEvent(tag, tagOf(cleaning), wallClock(scheduleMonday.addDays(3), 22), 240, 1);
    occur(night, wallClock(scheduleMonday.addDays(3), 22), 240);
    // Friday is full: four events at midday.
    const QDate friday = scheduleMonday.addDays(4);
    for (int hour = 11; hour < 15; ++hour) {
        const std::int32_t id = addEvent(tag, tagOf(cleaning), wallClock(friday, hour), 45, 1);
        occur(id, wallClock(friday, hour), 45);
    }
    // The day-and-night tag set's day period on Saturday.
    occur(std::int32_t(1001 + dayNight), wallClock(scheduleMonday.addDays(5), 7), 11 * 60);
    transaction.commit();
    return schedule;
}

void fillView(Scheduling::AbstractView& view, const FixtureSchedule& schedule)
{
    view.clearItems();
    for (const auto& occurrence : schedule.occurrences)
        view.addOccurrence(occurrence);
    view.itemsAdded();
}

} // namespace

bool writeTovikScheduleImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    if (!engine || !engine->hasActiveProject() || !engine->flavour()) {
        std::fprintf(stderr, "no project is open for the schedule views\n");
        return false;
    }
    const FixtureSchedule schedule = makeSchedule(*engine);
    QApplication::processEvents();
    engine->afterArchiveEdit();
    QApplication::processEvents();
    ScheduleColourScheme colours(engineSpaceMetaData(*engine));

    TovikScheduleColumnView week;
    auto mapper = std::make_unique<Scheduling::FullWeekDateMapper>();
    mapper->showDate(scheduleMonday);
    week.setDateMapper(std::move(mapper));
    week.addDayAndDateHeader();
    week.setVerticalScale(2.0);
    week.setRenderer(std::make_unique<TovikScheduleRenderer>(&colours));
    week.resize(1000, 720);
    fillView(week, schedule);
    week.show();
    QApplication::processEvents();
    week.verticalScrollBar()->setValue(int(7 * 60 * week.pixelsPerCell().height()));
    bool ok = writeWindowImage(week, QDir(folder).filePath("schedule-app-week.png"));

    auto month = TovikScheduleGridView::createMonthView();
    auto renderer = std::make_unique<TovikScheduleRenderer>(&colours);
    renderer->setSingleLine(true);
    month->setRenderer(std::move(renderer));
    month->showPeriodOf(scheduleMonday.addDays(2));
    month->resize(1000, 640);
    fillView(*month, schedule);
    ok = writeWindowImage(*month, QDir(folder).filePath("schedule-app-month.png")) && ok;
    return ok;
}
