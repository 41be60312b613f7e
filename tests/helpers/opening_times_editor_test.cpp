// The opening-times week: the date-free mapper in Monday- and Sunday-first locales, the weekday
// selector, and the mouse handler on a real week view built with that mapper: a double click on
// an empty place asks for an hour, a dragged range for its span, a double click on a period asks
// to edit it, and edits of unknown periods push nothing.
#include "../models/tag_models_test.h"

#include "helpers/configure_tags/date_agnostic_week_date_mapper.h"
#include "helpers/configure_tags/day_select.h"
#include "helpers/configure_tags/opening_times_mouse_handler.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/abstract_column_view.h"
#include "scheduling/views/view_decorations.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

using TagModelTest::TagModelsTest;

class ScopedLocale
{
public:
    explicit ScopedLocale(const char* name) { QLocale::setDefault(QLocale(name)); }
    ~ScopedLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

QString text(const TimeRangeInWeek& range)
{
    return QStringLiteral("%1 %2 - %3 %4")
        .arg(range.startDay)
        .arg(range.startTime.toString(QStringLiteral("hh:mm")))
        .arg(range.endDay)
        .arg(range.endTime.toString(QStringLiteral("hh:mm")));
}

TEST(DateAgnosticWeekDateMapperTest, FirstDateAndColumnsFollowTheLocale)
{
    struct Case
    {
        const char* locale;
        QDate first;
        int mondayColumn;
    };
    for (const Case& c : {Case{"en_GB", QDate(1, 1, 1), 0}, Case{"en_US", QDate(1, 1, 7), 1}}) {
        const ScopedLocale scope(c.locale);
        DateAgnosticWeekDateMapper mapper;
        EXPECT_EQ(mapper.firstDate(), c.first) << c.locale;
        EXPECT_EQ(mapper.lastDate(), c.first.addDays(6)) << c.locale;
        EXPECT_EQ(mapper.dayCount(), 7);
        // Any Monday, of any year, lands in the Monday column.
        EXPECT_EQ(mapper.indexOf(QDate(2024, 3, 4)), c.mondayColumn) << c.locale;
        EXPECT_EQ(mapper.indexOf(QDate(1, 1, 1)), c.mondayColumn) << c.locale;
        for (int day = 0; day < 7; ++day) {
            const QDate date = mapper.firstDate().addDays(day);
            EXPECT_EQ(mapper.indexOf(date), day);
            EXPECT_EQ(mapper.indexOf(QDate(2031, 5, 12).addDays(day)), (day + c.mondayColumn) % 7);
        }
        // The day after the last column wraps to the first.
        EXPECT_EQ(mapper.nextDate(mapper.lastDate()), mapper.firstDate());
        EXPECT_EQ(mapper.nextDate(mapper.firstDate()), mapper.firstDate().addDays(1));
        EXPECT_TRUE(mapper.contains(QDate(1999, 12, 31)));
        EXPECT_FALSE(mapper.showDate(QDate(2024, 1, 1)));
        EXPECT_EQ(mapper.firstDate(), c.first);
        EXPECT_FALSE(mapper.indexOf(QDate()).has_value());
    }
}

TEST(DaySelectTest, MondayFirstWithSundayLast)
{
    DaySelect select;
    select.retranslate();
    ASSERT_EQ(select.count(), 7);
    const int data[] = {1, 2, 3, 4, 5, 6, 0};
    const char* names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                           "Friday", "Saturday", "Sunday"};
    for (int index = 0; index < 7; ++index) {
        EXPECT_EQ(select.itemData(index).toInt(), data[index]);
        EXPECT_EQ(select.itemText(index), QString::fromLatin1(names[index]));
    }
    EXPECT_TRUE(select.setWeekday(0));
    EXPECT_EQ(select.currentIndex(), 6);
    EXPECT_EQ(select.weekday(), 0);
    for (const int bad : {-1, 7, 12}) {
        EXPECT_FALSE(select.setWeekday(bad));
        EXPECT_EQ(select.weekday(), 0);
    }
}

TEST(OpeningTimesRangeTest, RangesFromTheWeekView)
{
    // 1 January of year 1 is a Monday.
    const auto at = [](int day, int hour, int minute) {
        return QDateTime(QDate(1, 1, 1).addDays(day), QTime(hour, minute), Qt::UTC);
    };
    // Friday 23:30 plus an hour ends on Saturday.
    EXPECT_EQ(text(OpeningTimesMouseHandler::hourFrom(at(4, 23, 30))),
              QStringLiteral("5 23:30 - 6 00:30"));
    EXPECT_EQ(text(OpeningTimesMouseHandler::hourFrom(at(0, 9, 0))),
              QStringLiteral("1 09:00 - 1 10:00"));
    // Saturday 20:00 to Monday 02:00: 30 hours.
    EXPECT_EQ(text(OpeningTimesMouseHandler::rangeBetween(at(5, 20, 0), at(7, 2, 0))),
              QStringLiteral("6 20:00 - 1 02:00"));
    EXPECT_EQ(text(OpeningTimesMouseHandler::rangeBetween(at(1, 9, 0), at(1, 17, 0))),
              QStringLiteral("2 09:00 - 2 17:00"));
    EXPECT_FALSE(OpeningTimesMouseHandler::hourFrom(QDateTime()).startTime.isValid());
}

class WeekView : public Scheduling::AbstractColumnView
{
public:
    using AbstractColumnView::AbstractColumnView;
    void rebuildDecorations(Scheduling::ViewDecorations&) override {}
};

class OpeningTimesMouseHandlerTest : public TagModelsTest
{
protected:
    void SetUp() override
    {
        TagModelsTest::SetUp();
        view = std::make_unique<WeekView>();
        view->setFrameShape(QFrame::NoFrame);
        view->setDateMapper(std::make_unique<DateAgnosticWeekDateMapper>());
        auto owned = std::make_unique<OpeningTimesMouseHandler>(*engine, 5);
        handler = owned.get();
        view->setMouseHandler(std::move(owned));
        view->resize(800, 720);
        view->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        view.reset();
        TagModelsTest::TearDown();
    }
    // The middle of the day's column (0 = first column) at that minute.
    QPoint pointOf(int column, int minute) const
    {
        const int left = view->viewTransform()->headerExtents.width();
        const double perMinute = view->pixelsPerCell().height();
        const double perDay = view->pixelsPerCell().width();
        return QPoint(left + int(column * perDay + perDay / 2),
                      int(minute * perMinute + 0.5) - view->verticalScrollBar()->value());
    }
    void doubleClick(const QPoint& point)
    {
        // The second press of a sequence is the double click; the window system's own
        // double-click event right behind it is a duplicate the handler drops.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point, 20);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
    }

    const ScopedLocale locale{"en_GB"};
    std::unique_ptr<WeekView> view;
    OpeningTimesMouseHandler* handler = nullptr;
};

TEST_F(OpeningTimesMouseHandlerTest, DoubleClickOnAnEmptyPlaceAsksForAnHour)
{
    QSignalSpy adds(handler, &OpeningTimesMouseHandler::addNewPeriod);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    doubleClick(pointOf(4, 23 * 60 + 30));
    ASSERT_EQ(adds.count(), 1);
    const auto range = adds[0][0].value<TimeRangeInWeek>();
    EXPECT_EQ(range.startDay, 5);
    EXPECT_EQ(range.endDay, 6);
    EXPECT_EQ(range.endTime, range.startTime.addSecs(3600));
    EXPECT_EQ(range.startTime, QTime(23, 30));
}

TEST_F(OpeningTimesMouseHandlerTest, DoubleClickOnAPeriodAsksToEditIt)
{
    QSignalSpy adds(handler, &OpeningTimesMouseHandler::addNewPeriod);
    QSignalSpy edits(handler, &OpeningTimesMouseHandler::editPeriod);
    const Scheduling::EventInstance period(QDateTime(QDate(1, 1, 2), QTime(9, 0), Qt::UTC),
                                           8 * 3600, 42, QDate());
    view->clearItems();
    view->addOccurrence(period);
    view->itemsAdded();
    QApplication::processEvents();
    view->verticalScrollBar()->setValue(0);
    doubleClick(pointOf(1, 10 * 60));
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits[0][0].toUInt(), 42u);
    EXPECT_EQ(adds.count(), 0);
}

TEST_F(OpeningTimesMouseHandlerTest, EditsOfUnknownPeriodsPushNothing)
{
    TovikUndoManager* undo = engineUndoManager(*engine);
    const bool before = undo->undoAction()->isEnabled();
    Scheduling::EventInstance unknown(QDateTime(QDate(1, 1, 1), QTime(9, 0), Qt::UTC), 3600, 9999,
                                      QDate());
    const QDateTime at(QDate(1, 1, 3), QTime(10, 0), Qt::UTC);
    handler->moveInstance(unknown, at);
    handler->modifyInstanceStart(unknown, at);
    handler->modifyInstanceEnd(unknown, at);
    unknown.eventId = -1;
    handler->moveInstance(unknown, at);
    handler->moveInstance(unknown, QDateTime());
    EXPECT_EQ(undo->undoAction()->isEnabled(), before);
}

} // namespace
