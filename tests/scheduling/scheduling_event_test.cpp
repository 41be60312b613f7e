// The stored scheduled event: the current record byte for byte, round trips, the records of
// older archive versions, the factory and clones.
#include "support/stream_bytes.h"

#include "scheduling/event/recurrence_flags.h"
#include "scheduling/scheduling_event.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace SchedulingEventTests {

using namespace Scheduling;
using namespace StreamBytes;

namespace {

const QDate monday(2024, 6, 3);
const QDate later(2024, 6, 17);

Extent morningHour(const QDate& date)
{
    Extent extent;
    extent.setStartDate(date);
    extent.setStartTime(QTime(9, 0));
    extent.setDuration(3600);
    return extent;
}

// The current extent record of morningHour, without its tag.
Bytes& morningHourBytes(Bytes& bytes, const QDate& date)
{
    return bytes.value(date).boolean(false).value(QTime(9, 0)).u8(0).u64(3600);
}

// Mondays from 3 June 2024, 09:00 for an hour, without 17 June; activates scene 8.
Tovik::SchedulingEvent weeklyEvent()
{
    Tovik::SchedulingEvent event;
    event.setExtent(morningHour(monday));
    RecurrencePattern pattern;
    pattern.makeWeekly(DayFlags::Monday);
    event.setRecurrencePattern(pattern);
    event.addExceptionDate(later);
    event.setTargetId(8);
    event.setTargetType(Tovik::SchedulingEvent::sceneTarget);
    return event;
}

void expectSameEvent(const Tovik::SchedulingEvent& a, const Tovik::SchedulingEvent& b)
{
    EXPECT_EQ(a.extent(), b.extent());
    EXPECT_EQ(a.recurrencePattern(), b.recurrencePattern());
    EXPECT_EQ(a.recurrenceEnd(), b.recurrenceEnd());
    EXPECT_EQ(a.exceptions(), b.exceptions());
    EXPECT_EQ(a.modifications(), b.modifications());
    EXPECT_EQ(a.targetId(), b.targetId());
    EXPECT_EQ(a.targetType(), b.targetType());
}

QByteArray written(const Tovik::SchedulingEvent& event)
{
    return writeBytes([&](OutStream& out) { event.streamOut(out); });
}

Tovik::SchedulingEvent readAt(const QByteArray& bytes, quint16 version)
{
    Tovik::SchedulingEvent event;
    EXPECT_TRUE(readBinary(bytes, version, [&](InStream& in) { event.streamIn(in); }));
    return event;
}

} // namespace

TEST(SchedulingEventTest, CurrentRecordByteForByte)
{
    Bytes expected;
    expected.tag(516);
    morningHourBytes(expected, monday)
        .block(8, 0)
        .tag(652)
        .u8(2)
        .u16(1)
        .u8(DayFlags::Monday)
        .u8(2) // Forever
        .block(9, 1)
        .tag(518)
        .value(later)
        .value(later)
        .u32(8)
        .u32(48);
    const QByteArray bytes = written(weeklyEvent());
    EXPECT_EQ(bytes.toHex(), expected.bytes().toHex());
    expectSameEvent(readAt(bytes, currentVersion), weeklyEvent());
}

TEST(SchedulingEventTest, RoundTripWithCountRangesAndAModification)
{
    Tovik::SchedulingEvent event = weeklyEvent();
    RecurrenceEnd end;
    end.setCount(5);
    event.setRecurrenceEnd(end);
    event.addException(DateRange(QDate(2024, 7, 1), QDate(2024, 7, 14)));
    Extent& moved = event.modificationFor(QDate(2024, 6, 10));
    moved.setStartDate(QDate(2024, 6, 11));
    moved.setStartAstroTime(AstroTime(AstroType::Sunset, -900));
    moved.setEndAstroTime(AstroTime(AstroType::Sunrise, 0));
    moved.setEndDate(QDate(2024, 6, 12));
    expectSameEvent(readAt(written(event), currentVersion), event);
}

TEST(SchedulingEventTest, ASingleEventStoresNeitherEndNorExceptions)
{
    Tovik::SchedulingEvent event;
    event.setExtent(morningHour(monday));
    RecurrenceEnd end;
    end.setCount(4);
    event.setRecurrenceEnd(end);
    event.addExceptionDate(later);
    event.setTargetId(3);
    event.setTargetType(Tovik::SchedulingEvent::tagTarget);
    Bytes expected;
    expected.tag(516);
    morningHourBytes(expected, monday).block(8, 0).tag(652).u8(0).u16(1).u32(3).u32(47);
    const QByteArray bytes = written(event);
    EXPECT_EQ(bytes.toHex(), expected.bytes().toHex());
    const Tovik::SchedulingEvent read = readAt(bytes, currentVersion);
    EXPECT_EQ(read.recurrenceEnd(), RecurrenceEnd());
    EXPECT_TRUE(read.exceptions().empty());
    EXPECT_EQ(read.extent(), event.extent());
}

TEST(SchedulingEventTest, OlderArchiveVersions)
{
    // 380: untagged extent, no modifications, legacy pattern, exceptions as single dates.
    Bytes v380;
    morningHourBytes(v380, monday)
        .tag(364)
        .u8(1)
        .u8(DayFlags::Monday)
        .u8(1) // Count
        .u32(5)
        .block(9, 2)
        .value(later)
        .value(QDate(2024, 6, 24))
        .u32(8)
        .u32(48);
    const Tovik::SchedulingEvent old = readAt(v380.bytes(), 380);
    EXPECT_EQ(old.extent(), morningHour(monday));
    EXPECT_TRUE(old.modifications().empty());
    EXPECT_EQ(old.recurrencePattern().getWeeklyDays(), DayFlags::Monday);
    EXPECT_EQ(old.recurrenceEnd().getCount(), 5);
    EXPECT_EQ(old.exceptions(),
              (EventSeries::ExceptionSet{DateRange(later, later),
                                         DateRange(QDate(2024, 6, 24), QDate(2024, 6, 24))}));
    EXPECT_EQ(old.targetType(), 48u);

    // 600: a weekly pattern stores no interval and reads with interval 1.
    Bytes v600;
    v600.tag(516);
    morningHourBytes(v600, monday)
        .block(8, 0)
        .tag(652)
        .u8(2)
        .u8(DayFlags::Monday)
        .u8(2)
        .block(9, 0)
        .u32(8)
        .u32(48);
    const Tovik::SchedulingEvent v600Event = readAt(v600.bytes(), 600);
    EXPECT_EQ(v600Event.recurrencePattern().getInterval(), 1);
    EXPECT_EQ(v600Event.recurrencePattern().getWeeklyDays(), DayFlags::Monday);

    // 300: a daily pattern every second day, an until-date, three excepted days, no target
    // kind (a tag).
    const QDate until(2024, 6, 30);
    Bytes v300;
    morningHourBytes(v300, monday)
        .tag(364)
        .u8(0)
        .u16(2)
        .value(until)
        .block(9, 3)
        .value(QDate(2024, 6, 5))
        .value(QDate(2024, 6, 7))
        .value(QDate(2024, 6, 9))
        .u32(8);
    const Tovik::SchedulingEvent v300Event = readAt(v300.bytes(), 300);
    EXPECT_EQ(v300Event.recurrencePattern().type(), RecurrenceType::Daily);
    EXPECT_EQ(v300Event.recurrencePattern().getInterval(), 2);
    EXPECT_EQ(v300Event.recurrenceEnd().getEndDate(), until);
    EXPECT_EQ(v300Event.exceptions().size(), 3u);
    EXPECT_TRUE(v300Event.isExceptionDate(QDate(2024, 6, 7)));
    EXPECT_EQ(v300Event.targetType(), Tovik::SchedulingEvent::tagTarget);

    // 377: the end type byte, still no target kind.
    Bytes v377;
    morningHourBytes(v377, monday).tag(364).u8(4).u8(2).block(9, 0).u32(8);
    const Tovik::SchedulingEvent v377Event = readAt(v377.bytes(), 377);
    EXPECT_EQ(v377Event.recurrencePattern().type(), RecurrenceType::Yearly);
    EXPECT_EQ(v377Event.recurrenceEnd().getType(), RecurrenceEndType::Forever);
    EXPECT_EQ(v377Event.targetType(), Tovik::SchedulingEvent::tagTarget);
}

// An end kind no editor makes, found in a file, is written back as read.
TEST(SchedulingEventTest, UnknownStoredEndTypeSurvivesAWrite)
{
    Bytes stored;
    stored.tag(516);
    morningHourBytes(stored, monday)
        .block(8, 0)
        .tag(652)
        .u8(1)
        .u16(1)
        .u8(7)
        .block(9, 0)
        .u32(8)
        .u32(48);
    const Tovik::SchedulingEvent event = readAt(stored.bytes(), currentVersion);
    EXPECT_EQ(static_cast<int>(event.recurrenceEnd().getType()), 7);
    EXPECT_EQ(written(event).toHex(), stored.bytes().toHex());
}

// Pattern types outside the table and end bytes no editor makes are kept and written back as
// read; the recurrence then lists nothing.
TEST(SchedulingEventTest, UnknownPatternTypesAndEndBytesAreKept)
{
    struct Case
    {
        quint8 type;
        quint8 end;
    };
    for (const Case& c : {Case{8, 2}, Case{9, 2}, Case{255, 2}, Case{1, 3}, Case{1, 255}}) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << int(c.end));
        Bytes stored;
        stored.tag(516);
        morningHourBytes(stored, monday)
            .block(8, 0)
            .tag(652)
            .u8(c.type)
            .u16(1)
            .u8(c.end)
            .block(9, 0)
            .u32(8)
            .u32(48);
        const Tovik::SchedulingEvent event = readAt(stored.bytes(), currentVersion);
        EXPECT_EQ(int(event.recurrencePattern().type()), int(c.type));
        EXPECT_EQ(int(event.recurrenceEnd().getType()), int(c.end));
        EXPECT_EQ(written(event).toHex(), stored.bytes().toHex());
        if (c.type > 7)
            EXPECT_FALSE(event.recurrencePattern().isValid());
    }
}

// Every shortened copy of a record is refused with a stream error, never read past its end.
TEST(SchedulingEventTest, TruncatedRecordsAreStreamErrors)
{
    Tovik::SchedulingEvent event = weeklyEvent();
    RecurrenceEnd end;
    end.setType(RecurrenceEndType::Count);
    end.setCount(5);
    event.setRecurrenceEnd(end);
    event.modificationFor(monday.addDays(7)) = morningHour(monday.addDays(8));
    const QByteArray bytes = written(event);
    for (int length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        Tovik::SchedulingEvent copy;
        bool read = false;
        EXPECT_THROW(read = readBinary(bytes.left(length), currentVersion,
                                       [&](InStream& in) { copy.streamIn(in); }),
                     std::runtime_error);
        EXPECT_FALSE(read);
    }
}

TEST(SchedulingEventTest, MismatchedTagIsAStreamError)
{
    Bytes bad;
    bad.tag(518);
    Tovik::SchedulingEvent event;
    EXPECT_THROW(readBinary(bad.bytes(), currentVersion, [&](InStream& in) { event.streamIn(in); }),
                 std::runtime_error);
}

TEST(SchedulingEventTest, RegistryMakesItAndClonesKeepEverything)
{
    const std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(509);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->typeCode(), 509);
    auto* made = dynamic_cast<Tovik::SchedulingEvent*>(object.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->targetId(), Archive::INVALID_OBJECT);
    EXPECT_TRUE(made->extent().isNull());
    EXPECT_EQ(made->recurrencePattern(), RecurrencePattern());

    Tovik::SchedulingEvent event = weeklyEvent();
    event.id = 2;
    event.modificationFor(QDate(2024, 6, 10)).setStartTime(QTime(11, 0));
    const std::unique_ptr<Tovik::SchedulingEvent> copy(event.clone());
    expectSameEvent(*copy, event);
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(getArrayIdForType<Tovik::SchedulingEvent>(), 52u);

    const std::unique_ptr<Archive::ObjectBase> base = Archive::Registry::createObject(354);
    ASSERT_NE(dynamic_cast<Scheduling::Event*>(base.get()), nullptr);
}

} // namespace SchedulingEventTests
