#include "touch/models/event_details.h"
#include "touch/models/event_details_cache.h"
#include "touch/models/event_edit_model.h"

#include "scheduling/event/recurrence_flags.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Touch::EventEditModel;
using namespace Scheduling;
using std::chrono::minutes;

namespace {

const QDate editToday(2026, 3, 10);

struct EditModel
{
    EditModel() : model(nullptr, [] { return editToday; }) {}

    // A series of event 7 starting 12 March 9:00 for an hour, repeating as given.
    std::shared_ptr<Touch::EventDetails> editSeries(const RecurrencePattern& pattern,
                                                    const RecurrenceEnd& end = RecurrenceEnd())
    {
        Touch::EventSeriesDetails series;
        series.eventId = 7;
        Extent extent;
        extent.setStartDate(QDate(2026, 3, 12));
        extent.setStartTime(QTime(9, 0));
        extent.setDuration(3600);
        series.series.setExtent(extent);
        series.series.setRecurrencePattern(pattern);
        series.series.setRecurrenceEnd(end);
        cache.storeSeries(series);
        auto details = cache.lookupSeries(7);
        model.startEdit(details);
        return details;
    }

    Touch::EventDetailsCache cache;
    EventEditModel model;
};

RecurrencePattern dailyEvery(int days)
{
    RecurrencePattern pattern;
    pattern.makeDaily(std::uint16_t(days));
    return pattern;
}

} // namespace

TEST(TouchEventEditModel, EverySetterIsIgnoredWhileIdle)
{
    EditModel m;
    QSignalSpy start(m.model.propertySignals(),
                     &Touch::EventPropertyModelSignals::startDateChanged);
    m.model.setStartDate(QDate(2026, 4, 1));
    m.model.setStartTime(QTime(8, 0));
    m.model.setStartTimeType(TimeType::Astronomical);
    m.model.setEventEndType(EventEndType::DateTime);
    m.model.setEndDuration(minutes(30));
    m.model.setRecurrenceType(RecurrenceType::Weekly);
    m.model.setWeeklyDays(DayFlags::Friday);
    m.model.setRecurrenceEndType(RecurrenceEndType::Count);
    m.model.setRecurrenceEndCount(9);
    m.model.setMonthlyWeeks(WeekFlags::Last);
    EXPECT_EQ(start.count(), 0);
    EXPECT_EQ(m.model.changeMask(), 0u);
    EXPECT_FALSE(m.model.startDate().isValid());
    EXPECT_EQ(m.model.recurrenceType(), RecurrenceType::None);
}

TEST(TouchEventEditModel, NewEventStartsTodayAndSwitchingBackRestoresTheClockTime)
{
    EditModel m;
    m.model.startNew();
    EXPECT_TRUE(m.model.isNew());
    EXPECT_EQ(m.model.startDate(), editToday);
    m.model.setStartTime(QTime(9, 15));
    m.model.setStartTimeType(TimeType::Astronomical);
    EXPECT_FALSE(m.model.startTime().isValid());
    EXPECT_EQ(m.model.changeMask() & 0x18, 0x10u);
    m.model.setStartTimeType(TimeType::Time);
    EXPECT_EQ(m.model.startTime(), QTime(9, 15));
    EXPECT_EQ(m.model.changeMask() & 0x18, 0x8u);
}

TEST(TouchEventEditModel, ChangeBitsNameTheActiveChoice)
{
    EditModel m;
    m.editSeries(RecurrencePattern());
    m.model.setEndAstroType(AstroType::Sunset);
    m.model.setEndDuration(minutes(90));
    EXPECT_EQ(m.model.changeMask() & 0x3C0, 0x200u);
    m.model.setEndTime(QTime(14, 0));
    EXPECT_EQ(m.model.changeMask() & 0x380, 0x80u);
    m.model.setEndDuration(minutes(45));
    EXPECT_EQ(m.model.changeMask() & 0x3C0, 0x200u);
    EXPECT_EQ(m.model.endDuration(), minutes(45));
    m.model.setEndAstroType(AstroType::CivilDusk);
    EXPECT_EQ(m.model.changeMask() & 0x380, 0x100u);
    m.model.setRecurrenceEndDate(QDate(2026, 5, 1));
    m.model.setRecurrenceEndCount(4);
    EXPECT_EQ(m.model.changeMask() & 0x30000, 0x20000u);
}

TEST(TouchEventEditModel, WeeklyAfterDailyTakesTheRememberedDays)
{
    EditModel m;
    m.editSeries(dailyEvery(3));
    EXPECT_EQ(m.model.recurrenceDailyFrequency(), 3u);
    m.model.setRecurrenceType(RecurrenceType::Weekly);
    EXPECT_EQ(m.model.weeklyDays(), DayFlags::Monday);
    EXPECT_EQ(m.model.changeMask(), 0x1000u | 0x400u);
    m.model.setRecurrenceType(RecurrenceType::Daily);
    EXPECT_EQ(m.model.recurrenceDailyFrequency(), 3u);
}

TEST(TouchEventEditModel, RecurrenceEndFallbacks)
{
    EditModel m;
    RecurrenceEnd byDate;
    byDate.setEndDate(QDate(2026, 6, 1));
    m.editSeries(dailyEvery(1), byDate);
    EXPECT_EQ(m.model.recurrenceEndCount(), 2u);
    EXPECT_EQ(m.model.recurrenceEndDate(), QDate(2026, 6, 1));
    m.model.setRecurrenceEndType(RecurrenceEndType::Count);
    EXPECT_EQ(m.model.recurrenceEndCount(), 2u);
    EXPECT_EQ(m.model.recurrenceEndDate(), QDate(2026, 3, 12)) << "falls back to the start date";
    m.model.setRecurrenceEndType(RecurrenceEndType::Date);
    EXPECT_EQ(m.model.recurrenceEndDate(), QDate(2026, 6, 1)) << "the remembered until-date";
}

TEST(TouchEventEditModel, DayAndWeekListTexts)
{
    EditModel m;
    m.editSeries(RecurrencePattern());
    m.model.setWeeklyDays(DayFlags::Monday | DayFlags::Wednesday | DayFlags::Friday);
    EXPECT_EQ(m.model.weeklyDaysString(), dayFlagName(DayFlags::Monday) + " + more");
    m.model.setWeeklyDays(DayFlags::Sunday);
    EXPECT_EQ(m.model.weeklyDaysString(), dayFlagName(DayFlags::Sunday));
    m.model.setMonthlyWeeks(WeekFlags::Second | WeekFlags::Last);
    EXPECT_EQ(m.model.recurrenceType(), RecurrenceType::MonthlyOnWeekDay);
    EXPECT_EQ(m.model.monthlyWeeksString(), weekFlagName(WeekFlags::Second) + " + more");
    EXPECT_EQ(m.model.monthlyWeeklyDaysString(), dayFlagName(DayFlags::Monday));
}

TEST(TouchEventEditModel, StartEditEmitsEverySignalInOrder)
{
    EditModel m;
    QStringList order;
    auto* s = m.model.propertySignals();
    using S = Touch::EventPropertyModelSignals;
    auto note = [&](const char* name) { return [&order, name] { order << name; }; };
    QObject::connect(s, &S::startDateChanged, note("startDate"));
    QObject::connect(s, &S::startTimeTypeChanged, note("startTimeType"));
    QObject::connect(s, &S::startTimeChanged, note("startTime"));
    QObject::connect(s, &S::startAstroTypeChanged, note("startAstroType"));
    QObject::connect(s, &S::startAstroOffsetChanged, note("startAstroOffset"));
    QObject::connect(s, &S::eventEndTypeChanged, note("eventEndType"));
    QObject::connect(s, &S::endDateChanged, note("endDate"));
    QObject::connect(s, &S::endTimeChanged, note("endTime"));
    QObject::connect(s, &S::endAstroTypeChanged, note("endAstroType"));
    QObject::connect(s, &S::endAstroOffsetChanged, note("endAstroOffset"));
    QObject::connect(s, &S::endDurationChanged, note("endDuration"));
    QObject::connect(s, &S::recurrenceTypeChanged, note("recurrenceType"));
    QObject::connect(s, &S::recurrenceDailyFrequencyChanged, note("recurrenceDailyFrequency"));
    QObject::connect(s, &S::recurrenceDayOfMonthChanged, note("recurrenceDayOfMonth"));
    QObject::connect(s, &S::recurrenceWeeklyDaysChanged, note("recurrenceWeeklyDays"));
    QObject::connect(s, &S::recurrenceMonthlyOnWeekDaysChanged,
                     note("recurrenceMonthlyOnWeekDays"));
    QObject::connect(s, &S::recurrenceMonthlyOnWeeksChanged, note("recurrenceMonthlyOnWeeks"));
    QObject::connect(s, &S::recurrenceEndTypeChanged, note("recurrenceEndType"));
    QObject::connect(s, &S::recurrenceEndDateChanged, note("recurrenceEndDate"));
    QObject::connect(s, &S::recurrenceEndCountChanged, note("recurrenceEndCount"));
    m.editSeries(dailyEvery(2));
    EXPECT_EQ(order.join(","),
              "startDate,startTime,startAstroType,startAstroOffset,startTimeType,eventEndType,"
              "endDate,endTime,endAstroType,endAstroOffset,endDuration,recurrenceType,"
              "recurrenceDailyFrequency,recurrenceEndType,recurrenceEndDate,recurrenceEndCount,"
              "recurrenceDayOfMonth,recurrenceWeeklyDays,recurrenceMonthlyOnWeekDays,"
              "recurrenceMonthlyOnWeeks");
}

TEST(TouchEventEditModel, RecordsAreFilledOnlyInTheirOwnState)
{
    EditModel m;
    m.editSeries(dailyEvery(2));
    m.model.setStartTime(QTime(10, 30));
    ASSERT_TRUE(m.model.isEditingSeries());
    const auto series = m.model.seriesChangeRecord();
    EXPECT_EQ(series.eventId, 7);
    EXPECT_EQ(series.changeMask, 0x8u);
    EXPECT_EQ(series.details.series.extent().getStartTime(), QTime(10, 30));
    EXPECT_EQ(series.details.series.recurrencePattern().getInterval(), 2);
    const auto instance = m.model.instanceChangeRecord();
    EXPECT_EQ(instance.eventId, -1);
    EXPECT_EQ(instance.changeMask, 0u);
    EXPECT_FALSE(instance.seriesDate.isValid());
    EXPECT_TRUE(instance.extent.isNull());
    EXPECT_TRUE(m.model.newEventRecord().details.series.extent().isNull());

    m.model.clear();
    EXPECT_EQ(m.model.seriesChangeRecord().eventId, -1);
    EXPECT_EQ(m.model.seriesChangeRecord().changeMask, 0u);
}

TEST(TouchEventEditModel, NewEventRecordCarriesTheEditedRecurrence)
{
    EditModel m;
    m.model.startNew();
    m.model.setStartTime(QTime(7, 0));
    m.model.setWeeklyDays(DayFlags::Tuesday);
    m.model.setRecurrenceEndCount(5);
    const auto record = m.model.newEventRecord();
    EXPECT_EQ(record.details.eventId, -1);
    EXPECT_EQ(record.details.series.extent().getStartDate(), editToday);
    EXPECT_EQ(record.details.series.extent().getStartTime(), QTime(7, 0));
    EXPECT_EQ(record.details.series.recurrencePattern().type(), RecurrenceType::Weekly);
    EXPECT_EQ(record.details.series.recurrencePattern().getWeeklyDays(), DayFlags::Tuesday);
    EXPECT_EQ(record.details.series.recurrenceEnd().getCount(), 5);
    EXPECT_EQ(m.model.seriesChangeRecord().eventId, -1);
}
