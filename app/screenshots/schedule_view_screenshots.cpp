#include "schedule_view_screenshots.h"

#include "screenshot_file.h"

#include "scheduling/views/full_week_date_mapper.h"
#include "tests/scheduling/views/test_schedule_views.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScrollBar>

#include <deque>

namespace {

const QDate shownMonday(2024, 3, 4);

// Meetings, an overnight shift and a three-day festival around the shown week.
std::deque<Scheduling::EventInstance> fixedOccurrences()
{
    struct Entry
    {
        int day;
        int hour;
        int minute;
        int minutes;
    };
    const Entry entries[] = {{0, 9, 0, 90},   {0, 9, 30, 60}, {0, 10, 0, 45},   {1, 13, 15, 120},
                             {1, 22, 0, 480}, {3, 7, 45, 30}, {4, 18, 0, 3000}, {2, 11, 0, 60},
                             {2, 11, 30, 90}, {8, 10, 0, 60}, {15, 0, 0, 1440}, {20, 12, 0, 4320}};
    std::deque<Scheduling::EventInstance> occurrences;
    int id = 1;
    for (const Entry& e : entries) {
        const QDateTime start(shownMonday.addDays(e.day), QTime(e.hour, e.minute), Qt::UTC);
        occurrences.emplace_back(start, qint64(e.minutes) * 60, id++, start.date());
    }
    return occurrences;
}

template <class View>
void fill(View& view, const std::deque<Scheduling::EventInstance>& occurrences)
{
    view.clearItems();
    for (const auto& occurrence : occurrences)
        view.addOccurrence(occurrence);
    view.itemsAdded();
}

void sendMouse(QWidget* port, QEvent::Type type, const QPoint& point, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, port->mapToGlobal(point), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(port, &event);
}

} // namespace

bool writeScheduleViewImages(const QString& folder)
{
    const std::deque<Scheduling::EventInstance> occurrences = fixedOccurrences();
    TestColumnView week;
    auto mapper = std::make_unique<Scheduling::FullWeekDateMapper>();
    mapper->showDate(shownMonday);
    week.setDateMapper(std::move(mapper));
    week.setItemSpacing(2);
    week.resize(900, 640);
    fill(week, occurrences);
    week.verticalScrollBar()->setValue(int(7 * 60 * week.pixelsPerCell().height()));
    bool ok = writeWindowImage(week, QDir(folder).filePath("schedule-week.png"));

    // A drag from Thursday 09:10 to 11:50: the preview snaps to the half hours around it.
    QWidget* port = week.viewport();
    const int left = week.viewTransform()->headerExtents.width();
    const QSizeF cell = week.pixelsPerCell();
    const int scroll = week.verticalScrollBar()->value();
    const auto pointOf = [&](int day, int minute) {
        return QPoint(left + int((day + 0.5) * cell.width()), int(minute * cell.height()) - scroll);
    };
    sendMouse(port, QEvent::MouseMove, pointOf(3, 550), Qt::NoButton);
    sendMouse(port, QEvent::MouseButtonPress, pointOf(3, 550), Qt::LeftButton);
    sendMouse(port, QEvent::MouseMove, pointOf(3, 710), Qt::LeftButton);
    ok = writeWindowImage(week, QDir(folder).filePath("schedule-week-drag.png")) && ok;
    sendMouse(port, QEvent::MouseButtonRelease, pointOf(3, 710), Qt::NoButton);

    TestGridView month;
    month.useMonthLayout();
    month.showPeriodOf(shownMonday);
    month.setItemMargins(2, 18, 2, 2);
    month.resize(900, 640);
    fill(month, occurrences);
    ok = writeWindowImage(month, QDir(folder).filePath("schedule-month.png")) && ok;
    return ok;
}
