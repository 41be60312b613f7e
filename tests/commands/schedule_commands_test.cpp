// The scheduled-event commands on a project: the property edits of a series and of one
// occurrence with the modified occurrences they drop, merging, the activated object and its
// usage records, recurrence changes, and the occurrence edits and deletions; each one undo step
// that undo reverts exactly. Refusals leave the stack and the project alone.
#include "operations/dial_edition.h"
#include "operations/operations_project.h"
#include "protocols/python_script.h"

#include "commands/schedule_commands.h"

#include "commands/operations/schedule_operations.h"
#include "commands/operations/tag_set_operations.h"

#include "appengine/usage_tracker.h"
#include "operations/schedule_event_removal.h"

#include "scheduling/event/recurrence_flags.h"
#include "scheduling/event/series_dates.h"
#include "scheduling/scheduling_event.h"

#include "model/programming/scene.h"
#include "model/tag_set.h"

#include "support/fixed_sun_times.h"

#include <QProcess>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

using Scheduling::DateRange;
using Scheduling::EventEndType;
using Scheduling::Extent;
using Scheduling::RecurrencePattern;
using Scheduling::RecurrenceRule;
using Tovik::SchedulingEvent;
using Command = SetEventPropertyCommand::Command;

// Monday 3 March 2031 starts the series of the tests.
const QDate day1(2031, 3, 3);

bool holds(const bitvector& set, std::size_t id)
{
    return id < set.size() && set.test(id);
}

QDate day(int n)
{
    return day1.addDays(n - 1);
}

QDateTime at(const QDate& date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute), Qt::UTC);
}

class ScheduleCommandsTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        edit([&] {
            tagSetId = TovikOperations::createTagSet(TagSet::Type::OpeningTimes, edition);
            auto scene = Archive::ObjectPtr<Scene>::create();
            Archive::addObject(getArrayIdForType<Scene>(), sceneId, scene);
            UsageTracker::addScene(*Archive::ConstObjectPtr<Scene>::findCurrent(sceneId));
        });
        tagId = Archive::ConstObjectPtr<TagSet>::find(tagSetId)->tagAt(1);
    }

    // An event of the tag, 09:00 to 10:00 (a one-hour duration) on day 1, with the pattern; a
    // count end when count > 0. Modifications on the dates, each starting at 12:00.
    std::uint32_t addEvent(const RecurrencePattern& pattern = RecurrencePattern(), int count = -1,
                           const std::vector<QDate>& modified = {})
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] {
            auto event = TovikOperations::createSchedule();
            event->setTargetType(SchedulingEvent::tagTarget);
            event->setTargetId(tagId);
            Extent extent;
            extent.setStartDate(day1);
            extent.setStartTime(QTime(9, 0));
            extent.setDuration(3600);
            event->setExtent(extent);
            event->setRecurrencePattern(pattern);
            if (count > 0)
                event->recurrenceEnd().setCount(count);
            for (const QDate& date : modified)
                event->modificationFor(date).setStartTime(QTime(12, 0));
            PendaxOperations::registerScheduleEvent(*event);
            id = event->id;
        });
        return id;
    }
    static RecurrencePattern daily(std::uint16_t interval = 1)
    {
        RecurrencePattern pattern;
        pattern.makeDaily(interval);
        return pattern;
    }
    static RecurrencePattern weekly(std::uint8_t days)
    {
        RecurrencePattern pattern;
        pattern.makeWeekly(days);
        return pattern;
    }

    static Archive::ConstObjectPtr<SchedulingEvent> event(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<SchedulingEvent>::find(id);
    }
    static std::vector<QDate> modifiedDates(std::uint32_t id)
    {
        std::vector<QDate> dates;
        for (const auto& entry : event(id)->modifications())
            dates.push_back(entry.first);
        return dates;
    }
    QList<QDate> datesOf(std::uint32_t id) { return Scheduling::seriesDates(*event(id), sun, 20); }

    // Prepares and pushes; false when prepare refused.
    bool push(std::unique_ptr<QUndoCommand> command)
    {
        auto* archive = dynamic_cast<ArchiveCommand*>(command.get());
        if (!command || !archive || !archive->prepare())
            return false;
        stack.push(command.release());
        return true;
    }

    const OperationsTest::DialEdition edition;
    std::uint32_t tagSetId = Archive::INVALID_OBJECT;
    std::uint32_t tagId = Archive::INVALID_OBJECT;
    Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
    FixedSunTimes sun;
    QUndoStack stack;
};

// ---- Properties ----

struct FactoryCase
{
    std::function<Command(Archive::ObjectId)> make;
    std::uint32_t flags;
    const char* text;
};

TEST_F(ScheduleCommandsTest, EachFactorySetsItsFlagsAndText)
{
    const Scheduling::AstroTime sunset(Scheduling::AstroType::Sunset, 600);
    using P = SetEventPropertyCommand;
    const std::vector<FactoryCase> cases = {
        {[](auto e) { return P::startDate(e, day(2)); }, 0x4, "Set event start date"},
        {[](auto e) { return P::startTime(e, QTime(8, 0)); }, 0x8, "Set event start time"},
        {[&](auto e) { return P::startAstroTime(e, sunset); }, 0x10,
         "Set event start astronomical time"},
        {[](auto e) { return P::endTypeAuto(e); }, 0x20, "Set event end type to auto"},
        {[](auto e) { return P::endDate(e, day(2)); }, 0x40, "Set event end date"},
        {[](auto e) { return P::endTime(e, QTime(11, 0)); }, 0x80, "Set event end time"},
        {[](auto e) { return P::endDateAndTime(e, day(2), QTime(1, 0)); }, 0xC0,
         "Set event end date and time"},
        {[&](auto e) { return P::endAstroTime(e, sunset); }, 0x100,
         "Set event end astronomical time"},
        {[&](auto e) { return P::endDateAndAstroTime(e, day(2), sunset); }, 0x140,
         "Set event end date and astronomical time"},
        {[](auto e) { return P::duration(e, 60); }, 0x200, "Set event duration"},
        {[](auto e) { return P::recurrenceForever(e); }, 0x8000,
         "Set event recurrence end type to forever"},
        {[](auto e) { return P::recurrenceEndDate(e, day(9)); }, 0x10000,
         "Set event recurrence end date"},
        {[](auto e) { return P::occurrenceCount(e, 3); }, 0x20000,
         "Set event number of occurrences"},
        {[](auto e) { return P::duration(e, day(2), 60); }, 0x200, "Set event duration"},
    };
    const std::uint32_t id = addEvent(daily());
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Command command = c.make(id);
        EXPECT_EQ(command->flags(), c.flags);
        EXPECT_EQ(command->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(command->event(), id);
        EXPECT_TRUE(command->prepare());
    }
}

TEST_F(ScheduleCommandsTest, NoFlagsNoEventOrAMissingValueIsRefused)
{
    const std::uint32_t id = addEvent(daily());
    const std::uint32_t gone = addEvent();
    edit([&] { PendaxOperations::deleteScheduleEvent(gone); });
    EXPECT_FALSE(push(std::make_unique<SetEventPropertyCommand>(id)));
    EXPECT_FALSE(push(SetEventPropertyCommand::startTime(Archive::INVALID_OBJECT, QTime(8, 0))));
    EXPECT_FALSE(push(SetEventPropertyCommand::startTime(gone, QTime(8, 0))));
    EXPECT_FALSE(push(SetEventPropertyCommand::startDate(id, QDate())));
    EXPECT_FALSE(push(SetEventPropertyCommand::endTime(id, QTime(25, 0))));
    EXPECT_FALSE(push(SetEventPropertyCommand::occurrenceCount(id, 0)));
    EXPECT_EQ(stack.count(), 0);
}

TEST_F(ScheduleCommandsTest, ASeriesStartDateDropsEarlierModificationsAnOccurrenceEditDropsNothing)
{
    const std::uint32_t id = addEvent(daily(), -1, {day(2), day(4), day(6)});
    ASSERT_TRUE(push(SetEventPropertyCommand::startDate(id, day(4))));
    EXPECT_EQ(event(id)->extent().getStartDate(), day(4));
    EXPECT_EQ(modifiedDates(id), (std::vector<QDate>{day(4), day(6)}));
    stack.undo();
    EXPECT_EQ(modifiedDates(id), (std::vector<QDate>{day(2), day(4), day(6)}));
    EXPECT_EQ(event(id)->extent().getStartDate(), day1);

    // On the occurrence of day 3 (not modified yet): a copy of the base moved to day 3, then
    // moved to day 5; the series and the other modifications stay.
    ASSERT_TRUE(push(SetEventPropertyCommand::startDate(id, day(3), day(5))));
    EXPECT_EQ(event(id)->extent().getStartDate(), day1);
    EXPECT_EQ(modifiedDates(id), (std::vector<QDate>{day(2), day(3), day(4), day(6)}));
    const Extent* copy = event(id)->findModification(day(3));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getStartDate(), day(5));
    EXPECT_EQ(copy->getStartTime(), QTime(9, 0));
    EXPECT_EQ(copy->getDuration(), 3600);
    stack.undo();
    EXPECT_FALSE(event(id)->hasModification(day(3)));
}

TEST_F(ScheduleCommandsTest, RecurrenceEndsDropTheModificationsAfterThem)
{
    const std::uint32_t id = addEvent(daily(2), -1, {day(3), day(5), day(7), day(9)});
    ASSERT_TRUE(push(SetEventPropertyCommand::recurrenceEndDate(id, day(5))));
    EXPECT_EQ(event(id)->recurrenceEnd().getEndDate(), day(5));
    EXPECT_EQ(modifiedDates(id), (std::vector<QDate>{day(3), day(5)}));
    stack.undo();

    // Every other day: the third occurrence is day 5.
    ASSERT_TRUE(push(SetEventPropertyCommand::occurrenceCount(id, 3)));
    EXPECT_EQ(event(id)->recurrenceEnd().getCount(), 3);
    EXPECT_EQ(modifiedDates(id), (std::vector<QDate>{day(3), day(5)}));
    stack.undo();
    EXPECT_EQ(modifiedDates(id).size(), 4u);
    EXPECT_EQ(event(id)->recurrenceEnd().getType(), Scheduling::RecurrenceEndType::Forever);

    ASSERT_TRUE(push(SetEventPropertyCommand::occurrenceCount(id, 3)));
    ASSERT_TRUE(push(SetEventPropertyCommand::recurrenceForever(id)));
    EXPECT_EQ(event(id)->recurrenceEnd().getType(), Scheduling::RecurrenceEndType::Forever);
}

TEST_F(ScheduleCommandsTest, EndTypeAutoKeepsTheStoredEnd)
{
    const std::uint32_t id = addEvent();
    ASSERT_TRUE(push(SetEventPropertyCommand::endTypeAuto(id)));
    EXPECT_EQ(event(id)->extent().getEndType(), EventEndType::Auto);
    ASSERT_TRUE(push(SetEventPropertyCommand::duration(id, 1200)));
    EXPECT_EQ(event(id)->extent().getDuration(), 1200);
    ASSERT_TRUE(push(SetEventPropertyCommand::endDateAndTime(id, day(2), QTime(1, 0))));
    EXPECT_EQ(event(id)->extent().getEndType(), EventEndType::DateTime);
    EXPECT_EQ(event(id)->extent().getFixedEndDateTime(), QDateTime(day(2), QTime(1, 0)));
    stack.undo();
    stack.undo();
    stack.undo();
    EXPECT_EQ(event(id)->extent().getDuration(), 3600);
}

TEST_F(ScheduleCommandsTest, EditsOfTheSamePropertyOfOneEventMerge)
{
    const std::uint32_t id = addEvent();
    const std::uint32_t other = addEvent();
    ASSERT_TRUE(push(SetEventPropertyCommand::startTime(id, QTime(10, 0))));
    ASSERT_TRUE(push(SetEventPropertyCommand::startTime(id, QTime(11, 0))));
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(event(id)->extent().getStartTime(), QTime(11, 0));
    stack.undo();
    EXPECT_EQ(event(id)->extent().getStartTime(), QTime(9, 0));
    stack.redo();
    EXPECT_EQ(event(id)->extent().getStartTime(), QTime(11, 0));

    // Another property, or another event: a step of its own, and undo leaves the first alone.
    ASSERT_TRUE(push(SetEventPropertyCommand::endTime(id, QTime(12, 0))));
    EXPECT_EQ(stack.count(), 2);
    ASSERT_TRUE(push(SetEventPropertyCommand::endTime(other, QTime(12, 0))));
    EXPECT_EQ(stack.count(), 3);
    stack.undo();
    EXPECT_EQ(event(other)->extent().getEndType(), EventEndType::Duration);
    EXPECT_EQ(event(id)->extent().getEndType(), EventEndType::DateTime);
}

// ---- Data object ----

TEST_F(ScheduleCommandsTest, AnotherObjectMovesTheEventBetweenUsageRecords)
{
    const std::uint32_t id = addEvent();
    ASSERT_TRUE(holds(UsageTracker::getEventsForTag(tagId), id));
    auto toScene = std::make_unique<SetEventDataObjectCommand>(id, 48, sceneId);
    EXPECT_EQ(toScene->text(), QStringLiteral("Set event scene"));
    ASSERT_TRUE(push(std::move(toScene)));
    EXPECT_EQ(event(id)->targetType(), 48u);
    EXPECT_EQ(event(id)->targetId(), sceneId);
    EXPECT_FALSE(holds(UsageTracker::getEventsForTag(tagId), id));
    EXPECT_TRUE(holds(UsageTracker::getEventsForScene(sceneId), id));
    stack.undo();
    EXPECT_EQ(event(id)->targetType(), 47u);
    EXPECT_EQ(event(id)->targetId(), tagId);
    EXPECT_TRUE(holds(UsageTracker::getEventsForTag(tagId), id));
    EXPECT_FALSE(holds(UsageTracker::getEventsForScene(sceneId), id));
    stack.redo();
    EXPECT_TRUE(holds(UsageTracker::getEventsForScene(sceneId), id));

    EXPECT_EQ(SetEventDataObjectCommand(id, 47, tagId).text(), QStringLiteral("Set event tag"));
    EXPECT_TRUE(SetEventDataObjectCommand(id, 12, 1).text().isEmpty());
}

TEST_F(ScheduleCommandsTest, ADataObjectWithoutEventArrayOrObjectIsRefused)
{
    const std::uint32_t id = addEvent();
    const Archive::ObjectId none = Archive::INVALID_OBJECT;
    EXPECT_FALSE(push(std::make_unique<SetEventDataObjectCommand>(none, 48, sceneId)));
    EXPECT_FALSE(push(std::make_unique<SetEventDataObjectCommand>(id, -1, sceneId)));
    EXPECT_FALSE(push(std::make_unique<SetEventDataObjectCommand>(id, 48, none)));
    EXPECT_FALSE(push(std::make_unique<SetEventDataObjectCommand>(id, 48, sceneId + 1)));
    EXPECT_FALSE(push(std::make_unique<SetEventDataObjectCommand>(id, 12, sceneId)));
    EXPECT_FALSE(push(std::make_unique<SetEventDataObjectCommand>(id, 48, 999999)));
    EXPECT_FALSE(push(std::make_unique<SetEventDataObjectCommand>(id, 47, 900)));
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(event(id)->targetId(), tagId);
}

// ---- Recurrence ----

TEST_F(ScheduleCommandsTest, RecurrenceTextsFollowThePatternType)
{
    const std::vector<std::pair<Scheduling::RecurrenceType, const char*>> cases = {
        {Scheduling::RecurrenceType::None, "Set event not to recur"},
        {Scheduling::RecurrenceType::Daily, "Set event daily recurrence"},
        {Scheduling::RecurrenceType::Weekly, "Set event weekly recurrence"},
        {Scheduling::RecurrenceType::MonthlyOnWeekDay, "Set event monthly recurrence"},
        {Scheduling::RecurrenceType::MonthlyOnDate, "Set event monthly recurrence"},
        {Scheduling::RecurrenceType::Yearly, "Set event annual recurrence"},
        {Scheduling::RecurrenceType::YearlyOnDateOfMonths, ""},
        {Scheduling::RecurrenceType::YearlyOnWeekDaysOfMonths, ""}};
    for (const auto& [type, text] : cases) {
        RecurrenceRule rule;
        rule.pattern.setType(type);
        EXPECT_EQ(SetEventRecurrenceCommand(1, rule).text(), QString::fromUtf8(text)) << int(type);
    }
}

TEST_F(ScheduleCommandsTest, ARecurrenceChangeDropsTheOccurrencesItNoLongerMakes)
{
    using Scheduling::DayFlags;
    // Mondays and Wednesdays of three weeks.
    const std::vector<QDate> modified = {day(1), day(3), day(8), day(10), day(15), day(17)};
    const std::uint32_t id = addEvent(weekly(DayFlags::Monday | DayFlags::Wednesday), 6, modified);
    RecurrenceRule mondays;
    mondays.pattern = weekly(DayFlags::Monday);
    ASSERT_TRUE(push(std::make_unique<SetEventRecurrenceCommand>(id, mondays)));
    EXPECT_EQ(modifiedDates(id), (std::vector<QDate>{day(1), day(8), day(15)}));
    EXPECT_EQ(event(id)->recurrencePattern(), mondays.pattern);
    // The end is not the command's.
    EXPECT_EQ(event(id)->recurrenceEnd().getCount(), 6);
    stack.undo();
    EXPECT_EQ(modifiedDates(id), modified);
    EXPECT_EQ(event(id)->recurrencePattern().getWeeklyDays(),
              DayFlags::Monday | DayFlags::Wednesday);

    RecurrenceRule everyDay;
    everyDay.pattern = daily();
    ASSERT_TRUE(push(std::make_unique<SetEventRecurrenceCommand>(id, everyDay)));
    EXPECT_TRUE(modifiedDates(id).empty());
    stack.undo();
    EXPECT_EQ(modifiedDates(id), modified);
}

TEST_F(ScheduleCommandsTest, ADailyIntervalKeepsTheModificationsOnItsSteps)
{
    const std::uint32_t id = addEvent(daily(), -1, {day(2), day(3), day(4), day(5)});
    RecurrenceRule everyOther;
    everyOther.pattern = daily(2);
    ASSERT_TRUE(push(std::make_unique<SetEventRecurrenceCommand>(id, everyOther)));
    EXPECT_EQ(modifiedDates(id), (std::vector<QDate>{day(3), day(5)}));
}

// ---- Occurrences ----

TEST_F(ScheduleCommandsTest, DeletingTheOnlyOccurrenceRemovesTheEvent)
{
    const std::uint32_t id = addEvent();
    auto command = createDeleteEventInstanceCommand(id, day1);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("Remove scheduled event"));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_FALSE(event(id));
    EXPECT_FALSE(holds(UsageTracker::getEventsForTag(tagId), id));
    stack.undo();
    ASSERT_TRUE(event(id));
    EXPECT_TRUE(holds(UsageTracker::getEventsForTag(tagId), id));
}

TEST_F(ScheduleCommandsTest, DeletingOccurrencesOfADailySeries)
{
    const std::uint32_t id = addEvent(daily(), 5);
    auto first = createDeleteEventInstanceCommand(id, day1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("Delete event instance"));
    ASSERT_TRUE(push(std::move(first)));
    EXPECT_EQ(event(id)->extent().getStartDate(), day(2));
    EXPECT_EQ(event(id)->recurrenceEnd().getCount(), 4);
    EXPECT_EQ(datesOf(id), (QList<QDate>{day(2), day(3), day(4), day(5)}));
    stack.undo();
    EXPECT_EQ(event(id)->extent().getStartDate(), day1);
    EXPECT_EQ(event(id)->recurrenceEnd().getCount(), 5);

    auto third = createDeleteEventInstanceCommand(id, day(3));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(), QStringLiteral("Add schedule exception"));
    ASSERT_TRUE(push(std::move(third)));
    EXPECT_EQ(event(id)->exceptions(), (SchedulingEvent::ExceptionSet{DateRange(day(3), day(3))}));
    stack.undo();
    EXPECT_TRUE(event(id)->exceptions().empty());
    stack.redo();
    EXPECT_EQ(event(id)->exceptions().size(), 1u);
}

TEST_F(ScheduleCommandsTest, DeletingFutureOccurrences)
{
    const std::uint32_t id = addEvent(daily(), -1, {day(2), day(6)});
    auto later = createDeleteFutureInstancesCommand(id, day(4));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->text(), QStringLiteral("Delete this and all future event instances"));
    ASSERT_TRUE(push(std::move(later)));
    EXPECT_EQ(event(id)->recurrenceEnd().getEndDate(), day(3));
    EXPECT_EQ(datesOf(id), (QList<QDate>{day(1), day(2), day(3)}));
    EXPECT_EQ(modifiedDates(id), (std::vector<QDate>{day(2)}));
    stack.undo();
    EXPECT_EQ(modifiedDates(id), (std::vector<QDate>{day(2), day(6)}));

    auto all = createDeleteFutureInstancesCommand(id, day1);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->text(), QStringLiteral("Remove scheduled event"));
    ASSERT_TRUE(push(std::move(all)));
    EXPECT_FALSE(event(id));
}

TEST_F(ScheduleCommandsTest, TheFactoriesAnswerNullForAMissingEvent)
{
    const std::uint32_t id = addEvent();
    edit([&] { PendaxOperations::deleteScheduleEvent(id); });
    EXPECT_EQ(createDeleteEventInstanceCommand(id, day1), nullptr);
    EXPECT_EQ(createDeleteFutureInstancesCommand(id, day1), nullptr);
    EXPECT_EQ(createDeleteEventInstanceCommand(Archive::INVALID_OBJECT, day1), nullptr);
    // Every command on the removed event is refused before it runs.
    const Scheduling::EventInstance gone(at(day1, 9), 3600, std::int32_t(id), day1);
    EXPECT_FALSE(push(std::make_unique<RemoveScheduledEventCommand>(id)));
    EXPECT_FALSE(push(std::make_unique<DeleteFirstInstanceCommand>(id)));
    EXPECT_FALSE(push(std::make_unique<MoveScheduledEventInstanceCommand>(gone, at(day(2), 9))));
    EXPECT_FALSE(push(std::make_unique<SetEventInstanceStartCommand>(gone, at(day1, 8))));
    EXPECT_FALSE(push(std::make_unique<SetEventInstanceEndCommand>(gone, at(day1, 11))));
    EXPECT_FALSE(
        push(std::make_unique<AddOrRemoveExceptionsCommand>(id, DateRange(day1, day1), true)));
    RecurrenceRule rule;
    rule.pattern = daily();
    EXPECT_FALSE(push(std::make_unique<SetEventRecurrenceCommand>(id, rule)));
    EXPECT_FALSE(push(std::make_unique<SetEventDataObjectCommand>(id, 48, sceneId)));
    EXPECT_EQ(stack.count(), 0);
}

TEST_F(ScheduleCommandsTest, TheFirstOccurrenceOfASeriesOfOneIsNotDropped)
{
    const std::uint32_t single = addEvent(daily(), 1);
    const std::uint32_t oneOff = addEvent();
    EXPECT_FALSE(push(std::make_unique<DeleteFirstInstanceCommand>(single)));
    EXPECT_FALSE(push(std::make_unique<DeleteFirstInstanceCommand>(oneOff)));
    EXPECT_FALSE(push(std::make_unique<DeleteFirstInstanceCommand>(Archive::INVALID_OBJECT)));
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(event(single)->extent().getStartDate(), day1);
}

TEST_F(ScheduleCommandsTest, MovingAnOccurrenceKeepsItsLength)
{
    const std::uint32_t id = addEvent(daily(), 5);
    auto move = std::make_unique<MoveScheduledEventInstanceCommand>(id, day(2), at(day(3), 14));
    EXPECT_EQ(move->text(), QStringLiteral("Move Event instance"));
    ASSERT_TRUE(push(std::move(move)));
    const Extent* moved = event(id)->findModification(day(2));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->getStartDate(), day(3));
    EXPECT_EQ(moved->getStartTime(), QTime(14, 0));
    EXPECT_EQ(moved->getDuration(), 3600);
    EXPECT_EQ(event(id)->extent().getStartDate(), day1);

    // A second move is a second step.
    ASSERT_TRUE(
        push(std::make_unique<MoveScheduledEventInstanceCommand>(id, day(2), at(day(4), 8))));
    EXPECT_EQ(stack.count(), 2);
    stack.undo();
    EXPECT_EQ(event(id)->findModification(day(2))->getStartDate(), day(3));
    stack.undo();
    EXPECT_FALSE(event(id)->hasModification(day(2)));

    // A one-off event moves itself; an Auto end stays Auto.
    const std::uint32_t oneOff = addEvent();
    edit([&] { Archive::editObject<SchedulingEvent>(oneOff)->extent().setAutoEnd(); });
    Scheduling::EventInstance instance(at(day1, 9), 1800, std::int32_t(oneOff), day1);
    ASSERT_TRUE(push(std::make_unique<MoveScheduledEventInstanceCommand>(instance, at(day(5), 7))));
    EXPECT_EQ(event(oneOff)->extent().getStartDate(), day(5));
    EXPECT_EQ(event(oneOff)->extent().getEndType(), EventEndType::Auto);
    EXPECT_FALSE(
        push(std::make_unique<MoveScheduledEventInstanceCommand>(oneOff, day1, QDateTime())));

    // An occurrence of a series without its series date is refused before a step is made.
    const int steps = stack.count();
    EXPECT_FALSE(
        push(std::make_unique<MoveScheduledEventInstanceCommand>(id, QDate(), at(day(4), 8))));
    EXPECT_EQ(stack.count(), steps);
    EXPECT_FALSE(event(id)->hasModification(day(2)));
}

TEST_F(ScheduleCommandsTest, ANegativeDurationIsRefused)
{
    const std::uint32_t id = addEvent();
    EXPECT_FALSE(push(SetEventPropertyCommand::duration(id, -60)));
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(event(id)->extent().getDuration(), 3600);
}

TEST_F(ScheduleCommandsTest, DraggingTheStartOfADurationEndKeepsTheEnd)
{
    const std::uint32_t id = addEvent(daily(), 5);
    Scheduling::EventInstance instance(at(day(2), 9), 3600, std::int32_t(id), day(2));
    auto start = std::make_unique<SetEventInstanceStartCommand>(instance, at(day(2), 8, 30));
    EXPECT_EQ(start->text(), QStringLiteral("Set event instance start"));
    ASSERT_TRUE(push(std::move(start)));
    const Extent* dragged = event(id)->findModification(day(2));
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->getStartTime(), QTime(8, 30));
    EXPECT_EQ(dragged->getDuration(), 5400);

    auto end = std::make_unique<SetEventInstanceEndCommand>(instance, at(day(3), 1, 15));
    EXPECT_EQ(end->text(), QStringLiteral("Set event instance end"));
    ASSERT_TRUE(push(std::move(end)));
    dragged = event(id)->findModification(day(2));
    EXPECT_EQ(dragged->getEndType(), EventEndType::DateTime);
    EXPECT_EQ(dragged->getFixedEndDateTime(), QDateTime(day(3), QTime(1, 15)));
    stack.undo();
    EXPECT_EQ(event(id)->findModification(day(2))->getDuration(), 5400);

    EXPECT_FALSE(push(std::make_unique<SetEventInstanceStartCommand>(instance, QDateTime())));
}

TEST_F(ScheduleCommandsTest, ExceptionsOfAMissingEventOrInvalidRangesAreRefused)
{
    const std::uint32_t id = addEvent(daily());
    EXPECT_FALSE(push(std::make_unique<AddOrRemoveExceptionsCommand>(
        Archive::INVALID_OBJECT, DateRange(day(2), day(2)), true)));
    EXPECT_FALSE(
        push(std::make_unique<AddOrRemoveExceptionsCommand>(id, DateRange(QDate(), day(2)), true)));
    auto remove =
        std::make_unique<AddOrRemoveExceptionsCommand>(id, DateRange(day(2), day(3)), false);
    EXPECT_EQ(remove->text(), QStringLiteral("Remove schedule exception"));
    EXPECT_EQ(stack.count(), 0);
}

// ---- Against python3-dateutil's rrule ----

// The dates rrule gives for the expression (a call of rrule with dtstart and until bound), one
// ISO date a line; empty when python3 cannot run it.
QList<QDate> rruleDates(const QString& expression)
{
    const QString script = QStringLiteral("import datetime as d\n"
                                          "from dateutil.rrule import *\n"
                                          "s=d.datetime(2031,1,1); u=d.datetime(2032,12,31)\n"
                                          "for t in %1: print(t.date().isoformat())\n")
                               .arg(expression);
    QProcess python;
    python.start(systemPython(), {QStringLiteral("-c"), script});
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {};
    QList<QDate> dates;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            dates << QDate::fromString(QString::fromLatin1(line), Qt::ISODate);
    return dates;
}

struct MonthlyCase
{
    const char* name;
    std::uint8_t weeks;
    const char* byweekday;
};

class MonthlyRecurrenceAgainstRrule : public ScheduleCommandsTest,
                                      public ::testing::WithParamInterface<MonthlyCase>
{
};

// A series of every Monday, each modified, changed to Mondays of some weeks of the month: the
// modifications kept are the Mondays rrule gives for those weeks, and the series' start.
TEST_P(MonthlyRecurrenceAgainstRrule, KeepsTheModificationsOfTheRruleDates)
{
    const MonthlyCase& c = GetParam();
    const QList<QDate> mondays =
        rruleDates(QStringLiteral("rrule(WEEKLY,byweekday=MO,dtstart=s,until=u)"));
    if (mondays.isEmpty())
        GTEST_SKIP() << "python3 with dateutil is not available";
    const QList<QDate> expected =
        rruleDates(QStringLiteral("rrule(MONTHLY,byweekday=(%1),dtstart=s,until=u)")
                       .arg(QString::fromLatin1(c.byweekday)));
    ASSERT_FALSE(expected.isEmpty());
    const std::vector<QDate> modified(mondays.begin(), mondays.end());
    std::uint32_t id = Archive::INVALID_OBJECT;
    edit([&] {
        auto event = TovikOperations::createSchedule();
        Extent extent;
        extent.setStartDate(mondays.first());
        extent.setStartTime(QTime(9, 0));
        event->setExtent(extent);
        RecurrencePattern all;
        all.makeMonthlyOnWeekDay(Scheduling::WeekFlags::First | Scheduling::WeekFlags::Second |
                                     Scheduling::WeekFlags::Third | Scheduling::WeekFlags::Fourth |
                                     Scheduling::WeekFlags::Last,
                                 Scheduling::DayFlags::Monday);
        event->setRecurrencePattern(all);
        for (const QDate& date : modified)
            event->modificationFor(date).setStartTime(QTime(12, 0));
        id = event->id;
    });
    RecurrenceRule rule;
    rule.pattern.makeMonthlyOnWeekDay(c.weeks, Scheduling::DayFlags::Monday);
    ASSERT_TRUE(push(std::make_unique<SetEventRecurrenceCommand>(id, rule)));
    std::vector<QDate> kept;
    for (const QDate& date : expected)
        kept.push_back(date);
    if (kept.empty() || kept.front() != mondays.first())
        kept.insert(kept.begin(), mondays.first());
    EXPECT_EQ(modifiedDates(id), kept);
    // The series itself steps through the same dates.
    EXPECT_EQ(Scheduling::seriesDates(*event(id), sun, QDate(2033, 1, 1)).mid(0, 12),
              expected.mid(0, 12));
    stack.undo();
    EXPECT_EQ(modifiedDates(id), modified);
}

INSTANTIATE_TEST_SUITE_P(
    Weeks, MonthlyRecurrenceAgainstRrule,
    ::testing::Values(MonthlyCase{"First", Scheduling::WeekFlags::First, "MO(+1),"},
                      MonthlyCase{"Second", Scheduling::WeekFlags::Second, "MO(+2),"},
                      MonthlyCase{"Third", Scheduling::WeekFlags::Third, "MO(+3),"},
                      MonthlyCase{"Fourth", Scheduling::WeekFlags::Fourth, "MO(+4),"},
                      MonthlyCase{"Last", Scheduling::WeekFlags::Last, "MO(-1),"},
                      MonthlyCase{"SecondAndLast",
                                  Scheduling::WeekFlags::Second | Scheduling::WeekFlags::Last,
                                  "MO(+2),MO(-1)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A count end drops the modifications after the occurrence rrule gives last for that count.
TEST_F(ScheduleCommandsTest, ACountEndDropsAfterTheRruleLastOccurrence)
{
    const QList<QDate> every3 =
        rruleDates(QStringLiteral("rrule(DAILY,interval=3,dtstart=s,until=u)"));
    if (every3.isEmpty())
        GTEST_SKIP() << "python3 with dateutil is not available";
    for (const int count : {1, 3, 7}) {
        SCOPED_TRACE(count);
        const QList<QDate> counted =
            rruleDates(QStringLiteral("rrule(DAILY,interval=3,count=%1,dtstart=s)").arg(count));
        ASSERT_EQ(counted.size(), count);
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] {
            auto event = TovikOperations::createSchedule();
            Extent extent;
            extent.setStartDate(every3.first());
            extent.setStartTime(QTime(9, 0));
            event->setExtent(extent);
            event->setRecurrencePattern(daily(3));
            for (int i = 0; i < 10; ++i)
                event->modificationFor(every3[i]).setStartTime(QTime(12, 0));
            id = event->id;
        });
        ASSERT_TRUE(push(SetEventPropertyCommand::occurrenceCount(id, count)));
        const std::vector<QDate> dates = modifiedDates(id);
        ASSERT_EQ(int(dates.size()), count);
        EXPECT_EQ(dates.back(), counted.last());
    }
}

} // namespace
