#include "schedule_helper_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/calendar_page.h"
#include "helpers/schedule_helper.h"

#include "tests/support/daily_schedule_event.h"

#include "widgets/tovik_gui.h"

#include "appengine/tovik_app_engine.h"

#include "model/programming/schedule_view_state.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

const QDate scheduleShotMonday(2026, 2, 9);

bool writeSchedulePage(ScheduleHelper& helper, QWidget& frame, HelperPageId page, const char* name,
                       const QString& folder)
{
    QApplication::processEvents();
    if (helper.currentPageId() != page) {
        std::fprintf(stderr, "schedule helper: page %d was not reached for %s\n", page, name);
        return false;
    }
    return writeWindowImage(frame, folder + QLatin1Char('/') + QLatin1String(name));
}

// Cancel as a person presses it, page by page back to the calendar, so that every page's undo
// scope ends as it began.
void returnToCalendar(ScheduleHelper& helper)
{
    for (int step = 0; step < 3 && helper.currentPageId() != ScheduleHelper::CalendarPageId; ++step)
        helper.reject();
    QApplication::processEvents();
}

// A weekly series of scene 0 and a one-off beside it, shown on the week of the tests' Monday.
Archive::ObjectId prepareSchedule(TovikAppEngine& engine)
{
    Archive::ObjectId series = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(0);
        series = addDailyScheduleEvent(48, 0, QDateTime(scheduleShotMonday, QTime(9, 0), Qt::UTC),
                                       90, 4);
        addDailyScheduleEvent(48, 0,
                              QDateTime(scheduleShotMonday.addDays(2), QTime(13, 0), Qt::UTC), 120);
        auto state = Archive::ObjectPtr<ScheduleViewState>::edit(ScheduleViewState::singletonId);
        if (state) {
            state->setDate(scheduleShotMonday);
            state->setViewType(1);
            state->setZoomLevel(60.0);
            state->setVerticalScroll(900);
            for (std::uint32_t space = 0; space < 8; ++space)
                state->setSpaceVisible(space, true);
        }
        transaction.commit();
    }
    QApplication::processEvents();
    engine.afterArchiveEdit();
    QApplication::processEvents();
    return series;
}

} // namespace

bool writeScheduleHelperImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    if (!engine || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the schedule helper images\n");
        return false;
    }
    const Archive::ObjectId series = prepareSchedule(*engine);
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    auto helper = std::make_unique<ScheduleHelper>(*engine, nullptr);
    helper->open();

    bool ok = writeSchedulePage(*helper, frame, ScheduleHelper::CalendarPageId,
                                "schedule-helper-calendar.png", folder);
    emit helper->calendarPage()->editEvent(series);
    ok = writeSchedulePage(*helper, frame, ScheduleHelper::SummaryPageId,
                           "schedule-helper-summary.png", folder) &&
         ok;
    returnToCalendar(*helper);
    emit helper->calendarPage()->editEventProperty(series, Scheduling::EventSummaryProperty::Task);
    ok = writeSchedulePage(*helper, frame, ScheduleHelper::SelectObjectPageId,
                           "schedule-helper-select.png", folder) &&
         ok;
    returnToCalendar(*helper);
    emit helper->calendarPage()->editEventProperty(series, Scheduling::EventSummaryProperty::Start);
    ok = writeSchedulePage(*helper, frame, ScheduleHelper::TimePageId, "schedule-helper-time.png",
                           folder) &&
         ok;
    returnToCalendar(*helper);
    emit helper->calendarPage()->deleteRecurringEventShortcutActivated(
        series, scheduleShotMonday.addDays(1));
    ok = writeSchedulePage(*helper, frame, ScheduleHelper::DeleteRecurringPageId,
                           "schedule-helper-delete.png", folder) &&
         ok;
    returnToCalendar(*helper);
    helper->accept();
    helper.reset();
    HelperWidget::defaultParent = previousParent;
    QApplication::processEvents();
    return ok;
}
