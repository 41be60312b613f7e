// The application's mouse handling in real views with real mouse events: clicks select empty
// days, double-clicks ask to add or edit, dragged ranges ask for a new event, and dragging an
// occurrence pushes one undoable command onto the engine's undo manager; moves and start changes
// onto excluded dates are refused and reported, end changes are not.
#include "schedule_views_project.h"

#include "helpers/tovik_schedule_column_view.h"
#include "helpers/tovik_schedule_grid_view.h"
#include "helpers/tovik_schedule_mouse_handling.h"

#include "commands/tovik_undo_manager.h"

#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/view_item_cache.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <deque>
#include <functional>
#include <optional>

namespace {

using ScheduleViewsTest::at;

using ScheduleViewsTest::monday;

class TovikScheduleMouseHandlingTest : public ScheduleViewsTest::ScheduleViewsProject
{
protected:
    // Installs a new handling in the view and answers it.
    TovikScheduleMouseHandling* install(Scheduling::AbstractView& view)
    {
        auto handling = std::make_unique<TovikScheduleMouseHandling>(engine.get());
        TovikScheduleMouseHandling* raw = handling.get();
        view.setMouseHandler(std::move(handling));
        view.setFrameShape(QFrame::NoFrame);
        view.show();
        QApplication::processEvents();
        return raw;
    }

    const Scheduling::EventInstance& add(Scheduling::AbstractView& view, std::int32_t eventId,
                                         const QDateTime& start, int minutes, bool scheduled = true)
    {
        occurrences.emplace_back(start, qint64(minutes) * 60, eventId, start.date());
        occurrences.back().scheduled = scheduled;
        view.addOccurrence(occurrences.back());
        return occurrences.back();
    }

    // The first viewport point, scanning rows, that the test accepts.
    static std::optional<QPoint> find(const Scheduling::AbstractView& view,
                                      const std::function<bool(const QPoint&)>& test)
    {
        const QSize size = view.viewport()->size();
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); x += 3)
                if (test(QPoint(x, y)))
                    return QPoint(x, y);
        return std::nullopt;
    }
    // The middle of the cells of the date-time on empty space.
    static QPoint pointAt(const Scheduling::AbstractView& view,
                          const TovikScheduleMouseHandling& handling, const QDateTime& dateTime)
    {
        const auto first = find(view, [&](const QPoint& p) {
            return !handling.itemAtPoint(p) &&
                   handling.dateTimeAtCell(handling.cellAtPoint(p)) == dateTime;
        });
        EXPECT_TRUE(first) << dateTime.toString().toStdString();
        return first.value_or(QPoint()) + QPoint(20, 0);
    }
    static QPoint pointOnItem(const Scheduling::AbstractView& view,
                              const TovikScheduleMouseHandling& handling,
                              const Scheduling::EventInstance& occurrence)
    {
        const auto first = find(view, [&](const QPoint& p) {
            const auto* item = handling.itemAtPoint(p);
            return item && item->occurrence == &occurrence;
        });
        EXPECT_TRUE(first);
        return first.value_or(QPoint()) + QPoint(20, 15);
    }

    void send(QWidget* port, QEvent::Type type, const QPoint& point, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, point, port->mapToGlobal(point), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    }
    // Waits out the double-click interval so that the next press counts once.
    static void pause() { QTest::qWait(QApplication::doubleClickInterval() + 50); }
    void click(QWidget* port, const QPoint& point)
    {
        send(port, QEvent::MouseButtonPress, point, Qt::LeftButton);
        send(port, QEvent::MouseButtonRelease, point, Qt::NoButton);
    }
    void doubleClick(QWidget* port, const QPoint& point)
    {
        click(port, point);
        send(port, QEvent::MouseButtonPress, point, Qt::LeftButton);
        send(port, QEvent::MouseButtonDblClick, point, Qt::LeftButton);
        send(port, QEvent::MouseButtonRelease, point, Qt::NoButton);
        pause();
    }
    void drag(QWidget* port, const QPoint& from, const QPoint& to)
    {
        send(port, QEvent::MouseMove, from, Qt::NoButton);
        send(port, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 10; ++step)
            send(port, QEvent::MouseMove, from + (to - from) * step / 10, Qt::LeftButton);
        send(port, QEvent::MouseButtonRelease, to, Qt::NoButton);
        pause();
    }

    std::unique_ptr<TovikScheduleColumnView> weekView()
    {
        auto week = std::make_unique<TovikScheduleColumnView>();
        auto mapper = std::make_unique<Scheduling::FullWeekDateMapper>();
        mapper->showDate(monday);
        week->setDateMapper(std::move(mapper));
        week->setVerticalScale(2.0);
        week->resize(900, 700);
        return week;
    }

    std::deque<Scheduling::EventInstance> occurrences;
};

TEST_F(TovikScheduleMouseHandlingTest, DoubleClicksAndDraggedRangesAskForNewEvents)
{
    auto week = weekView();
    TovikScheduleMouseHandling* handling = install(*week);
    week->verticalScrollBar()->setValue(2 * 8 * 60);
    QApplication::processEvents();
    QSignalSpy added(handling, &TovikScheduleMouseHandling::addNewEvent);

    // The unsnapped cell under the pointer, for an hour.
    doubleClick(week->viewport(), pointAt(*week, *handling, at(monday.addDays(1), 10, 37)));
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added[0][0].toDateTime(), at(monday.addDays(1), 10, 37));
    EXPECT_EQ(added[0][1].value<std::chrono::seconds>(), std::chrono::seconds(3600));

    drag(week->viewport(), pointAt(*week, *handling, at(monday.addDays(2), 9)),
         pointAt(*week, *handling, at(monday.addDays(2), 11)));
    ASSERT_EQ(added.count(), 2);
    EXPECT_EQ(added[1][0].toDateTime(), at(monday.addDays(2), 9));
    EXPECT_EQ(added[1][1].value<std::chrono::seconds>(), std::chrono::seconds(7200));
}

TEST_F(TovikScheduleMouseHandlingTest, DraggingAnOccurrenceMovesItAsOneUndoStep)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
    const Archive::ObjectId id = addEvent(Tovik::SchedulingEvent::tagTarget, firstTag(tagSet),
                                          at(monday.addDays(1), 9), 60, 3);
    auto week = weekView();
    TovikScheduleMouseHandling* handling = install(*week);
    week->verticalScrollBar()->setValue(2 * 8 * 60);
    const auto& shown = add(*week, std::int32_t(id), at(monday.addDays(1), 9), 60);
    week->itemsAdded();
    QApplication::processEvents();
    QSignalSpy refused(handling, &TovikScheduleMouseHandling::moveInstanceFailed);
    QUndoStack& stack = undoManager().projectStack();
    const int steps = stack.count();

    const QPoint grab = pointOnItem(*week, *handling, shown);
    const QPoint drop = grab + QPoint(2 * week->viewport()->width() / 7, 0);
    drag(week->viewport(), grab, drop);
    EXPECT_EQ(refused.count(), 0);
    ASSERT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Move Event instance"));
    const Scheduling::Extent* moved = event(id)->findModification(monday.addDays(1));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->getStartDate(), monday.addDays(3));
    EXPECT_EQ(moved->getStartTime(), QTime(9, 0));
    stack.undo();
    EXPECT_FALSE(event(id)->hasModification(monday.addDays(1)));
}

TEST_F(TovikScheduleMouseHandlingTest, ExcludedDatesRefuseMovesAndStartsButNotEnds)
{
    const Archive::ObjectId tagSet = addTagSet(TagSet::Type::Custom);
    const Archive::ObjectId id =
        addEvent(Tovik::SchedulingEvent::tagTarget, firstTag(tagSet), at(monday, 9), 60, 3);
    const QDate excluded = monday.addDays(4);
    edit([&] {
        Archive::editObject<Tovik::SchedulingEvent>(id)->addException(
            Scheduling::DateRange(excluded, excluded.addDays(1)));
    });
    TovikScheduleMouseHandling handling(engine.get());
    QSignalSpy moveRefused(&handling, &TovikScheduleMouseHandling::moveInstanceFailed);
    QSignalSpy startRefused(&handling, &TovikScheduleMouseHandling::modifyInstanceStartFailed);
    QUndoStack& stack = undoManager().projectStack();
    const int steps = stack.count();
    const Scheduling::EventInstance first(at(monday, 9), 3600, std::int32_t(id), monday);

    handling.moveInstance(first, at(excluded, 9));
    ASSERT_EQ(moveRefused.count(), 1);
    EXPECT_EQ(moveRefused[0][0].value<Archive::ObjectId>(), id);
    EXPECT_EQ(moveRefused[0][1].toDate(), excluded);
    handling.modifyInstanceStart(first, at(excluded.addDays(1), 8));
    ASSERT_EQ(startRefused.count(), 1);
    EXPECT_EQ(startRefused[0][1].toDate(), excluded.addDays(1));
    EXPECT_EQ(stack.count(), steps);
    EXPECT_FALSE(event(id)->hasModification(monday));

    handling.modifyInstanceEnd(first, at(excluded, 11));
    EXPECT_EQ(stack.count(), steps + 1);
    const Scheduling::Extent* ended = event(id)->findModification(monday);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->getStartDate(), monday);

    // A range asks for an event of its length.
    QSignalSpy added(&handling, &TovikScheduleMouseHandling::addNewEvent);
    handling.addNewRange(at(monday, 9), at(monday, 11));
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added[0][1].value<std::chrono::seconds>(), std::chrono::seconds(7200));
}

TEST_F(TovikScheduleMouseHandlingTest, MonthClicksSelectEmptyDaysAndDoubleClicksEditEnabledItems)
{
    auto month = TovikScheduleGridView::createMonthView();
    month->showPeriodOf(QDate(2024, 3, 6));
    month->resize(700, 600);
    TovikScheduleMouseHandling* handling = install(*month);
    const auto& enabled = add(*month, 7, at(QDate(2024, 3, 6), 10), 60);
    const auto& disabled = add(*month, 8, at(QDate(2024, 3, 13), 10), 60, false);
    month->itemsAdded();
    QApplication::processEvents();
    QSignalSpy selected(handling, &TovikScheduleMouseHandling::dateSelected);
    QSignalSpy edited(handling, &TovikScheduleMouseHandling::editEvent);
    QSignalSpy added(handling, &TovikScheduleMouseHandling::addNewEvent);

    // An item: selected by the base, no date.
    click(month->viewport(), pointOnItem(*month, *handling, enabled));
    pause();
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(month->selectedOccurrences().size(), 1u);
    // An empty day: its date, and the selection clears.
    click(month->viewport(), pointAt(*month, *handling, at(QDate(2024, 3, 20), 0)));
    pause();
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].toDate(), QDate(2024, 3, 20));
    EXPECT_TRUE(month->selectedOccurrences().empty());

    doubleClick(month->viewport(), pointOnItem(*month, *handling, enabled));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited[0][0].value<Archive::ObjectId>(), 7u);
    doubleClick(month->viewport(), pointOnItem(*month, *handling, disabled));
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(added.count(), 0);
}

} // namespace
