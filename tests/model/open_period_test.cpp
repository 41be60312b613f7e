// Open periods and opening-times sets: spans and lengths over a reference week, moves that keep
// the length, equality with the id, the stored forms of a period and of the period list, the
// list operations and hostile counts. Expected spans and moves are cross-checked with Python's
// datetime over the week from Sunday 1 January 2023.
#include "model_stream_support.h"

#include "model/open_period.h"
#include "model/open_period_times.h"
#include "model/opening_times_tag_set.h"

#include "archive/registry.h"

#include <QTime>

#include <memory>

using namespace ModelTest;

namespace {

constexpr std::uint8_t sunday = 0, monday = 1, tuesday = 2, wednesday = 3, thursday = 4, friday = 5,
                       saturday = 6;

QByteArray openPeriodFields(quint8 startDay, QTime start, quint8 endDay, QTime end, quint32 id)
{
    return Bytes()
        .u8(startDay)
        .u32(quint32(start.msecsSinceStartOfDay()))
        .u8(endDay)
        .u32(quint32(end.msecsSinceStartOfDay()))
        .u32(id)
        .bytes();
}

} // namespace

TEST(OpenPeriodTest, SpansAndDurations)
{
    struct Case
    {
        std::uint8_t startDay;
        QTime start;
        std::uint8_t endDay;
        QTime end;
        int days, seconds;
        std::int64_t duration;
    };
    const Case cases[] = {
        {monday, QTime(17, 0), monday, QTime(9, 0), 7, -28800, 576000},
        {saturday, QTime(20, 0), sunday, QTime(4, 0), 1, -57600, 28800},
        {monday, QTime(9, 0), monday, QTime(9, 0), 7, 0, 604800},
        {monday, QTime(9, 0), friday, QTime(17, 0), 4, 28800, 374400},
        {monday, QTime(9, 0), monday, QTime(17, 0), 0, 28800, 28800},
        {sunday, QTime(23, 30), sunday, QTime(0, 30), 7, -82800, 522000},
        {wednesday, QTime(0, 0), tuesday, QTime(23, 59), 6, 86340, 604740},
    };
    for (const Case& c : cases) {
        const OpenPeriod period(c.startDay, c.start, c.endDay, c.end);
        EXPECT_EQ(period.id, 0xFFFFFFFFu);
        const auto span = period.span();
        EXPECT_EQ(span.first, c.days) << int(c.startDay) << " " << c.start.toString().toStdString();
        EXPECT_EQ(span.second, c.seconds);
        EXPECT_EQ(period.duration(), c.duration);
    }
    // A new period has invalid times on Sunday to Sunday: one whole week.
    EXPECT_EQ(OpenPeriod().duration(), 604800);
}

TEST(OpenPeriodTest, MovesKeepTheLength)
{
    struct Case
    {
        OpenPeriodTimes period;
        std::uint8_t day;
        QTime time;
        std::uint8_t endDay;
        QTime end;
    };
    const Case cases[] = {
        {{monday, QTime(22, 0), tuesday, QTime(2, 0)},
         wednesday,
         QTime(23, 0),
         thursday,
         QTime(3, 0)},
        {{monday, QTime(22, 0), tuesday, QTime(2, 0)},
         wednesday,
         QTime(10, 0),
         wednesday,
         QTime(14, 0)},
        {{monday, QTime(10, 0), tuesday, QTime(10, 0)},
         friday,
         QTime(15, 0),
         saturday,
         QTime(15, 0)},
        {{saturday, QTime(20, 0), sunday, QTime(4, 0)},
         saturday,
         QTime(23, 0),
         sunday,
         QTime(7, 0)},
        {{monday, QTime(9, 0), friday, QTime(17, 0)}, thursday, QTime(9, 0), monday, QTime(17, 0)},
        {{monday, QTime(17, 0), monday, QTime(9, 0)}, sunday, QTime(1, 0), saturday, QTime(17, 0)},
        {{tuesday, QTime(1, 0), tuesday, QTime(23, 0)},
         saturday,
         QTime(12, 0),
         sunday,
         QTime(10, 0)},
    };
    for (const Case& c : cases) {
        OpenPeriod period;
        period.setTimes(c.period);
        period.id = 44;
        const std::int64_t length = period.duration();
        period.moveTo(c.day, c.time);
        EXPECT_EQ(period.startDay, c.day);
        EXPECT_EQ(period.startTime, c.time);
        EXPECT_EQ(period.endDay, c.endDay) << c.time.toString().toStdString();
        EXPECT_EQ(period.endTime, c.end) << c.time.toString().toStdString();
        EXPECT_EQ(period.duration(), length);
        EXPECT_EQ(period.id, 44u);
    }
    OpenPeriod period(monday, QTime(9, 0), monday, QTime(17, 0));
    period.moveTo(tuesday, QTime());
    EXPECT_EQ(period.times(), OpenPeriodTimes(monday, QTime(9, 0), monday, QTime(17, 0)));
}

TEST(OpenPeriodTest, EqualityIncludesTheId)
{
    OpenPeriod a(monday, QTime(9, 0), friday, QTime(17, 0));
    OpenPeriod b = a;
    EXPECT_EQ(a, b);
    b.id = 3;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.times(), b.times());
    b.id = a.id;
    b.endTime = QTime(17, 1);
    EXPECT_NE(a, b);
}

TEST(OpenPeriodTest, StoredForms)
{
    OpenPeriod period(friday, QTime(8, 30), saturday, QTime(1, 15));
    period.id = 61;
    const QByteArray fields = openPeriodFields(friday, QTime(8, 30), saturday, QTime(1, 15), 61);
    EXPECT_EQ(writeBytes([&](OutStream& out) { period.write(out); }), fields);
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, period); }),
              Bytes().tag(513).bytes() + fields);
    EXPECT_EQ(binaryRoundTrip(period), period);
    const std::unique_ptr<OpenPeriod> made(
        static_cast<OpenPeriod*>(Archive::Registry::create(513)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(*made, OpenPeriod());
    // A new period's invalid times are stored as all ones.
    EXPECT_EQ(writeBytes([](OutStream& out) { OpenPeriod().write(out); }),
              Bytes().u8(0).u32(0xFFFFFFFF).u8(0).u32(0xFFFFFFFF).u32(0xFFFFFFFF).bytes());
}

TEST(OpeningTimesTagSetTest, PeriodListOperations)
{
    OpeningTimesTagSet set;
    EXPECT_TRUE(set.openPeriods().empty());
    set.addOpenPeriod(monday, QTime(9, 0), monday, QTime(17, 0)).id = 5;
    set.addOpenPeriod(tuesday, QTime(9, 0), tuesday, QTime(17, 0));
    set.addOpenPeriod(wednesday, QTime(9, 0), wednesday, QTime(17, 0));
    EXPECT_EQ(set.openPeriods().size(), 3u);
    // Two periods without an event id: the first is found first.
    ASSERT_NE(set.findEntry(0xFFFFFFFF), nullptr);
    EXPECT_EQ(set.findEntry(0xFFFFFFFF)->startDay, tuesday);
    set.findEntry(0xFFFFFFFF)->id = 6;
    EXPECT_EQ(set.findEntry(0xFFFFFFFF)->startDay, wednesday);
    EXPECT_EQ(set.findEntry(77), nullptr);
    const OpeningTimesTagSet& constSet = set;
    EXPECT_EQ(constSet.findEntry(6)->startDay, tuesday);

    set.removeOpenPeriod(77);
    EXPECT_EQ(set.openPeriods().size(), 3u);
    set.removeOpenPeriod(5);
    ASSERT_EQ(set.openPeriods().size(), 2u);
    EXPECT_EQ(set.openPeriods()[0].startDay, tuesday);
}

TEST(OpeningTimesTagSetTest, PeriodListStoredForm)
{
    OpeningTimesTagSet empty;
    const QByteArray base = writeBytes([&](OutStream& out) { empty.TagSet::streamOut(out); });
    EXPECT_EQ(writeBytes([&](OutStream& out) { empty.streamOut(out); }),
              base + Bytes().block(6, 0).bytes());

    const QByteArray stored =
        base + Bytes().block(6, 2).tag(513).bytes() +
        openPeriodFields(monday, QTime(9, 0), monday, QTime(17, 0), 8) + Bytes().tag(513).bytes() +
        openPeriodFields(saturday, QTime(20, 0), sunday, QTime(4, 0), 0xFFFFFFFF);
    // Reading replaces the periods a set held.
    OpeningTimesTagSet set;
    set.addOpenPeriod(friday, QTime(1, 0), friday, QTime(2, 0));
    EXPECT_TRUE(readBytes(stored, currentVersion, [&](InStream& in) { set.streamIn(in); }));
    ASSERT_EQ(set.openPeriods().size(), 2u);
    EXPECT_EQ(set.openPeriods()[0].id, 8u);
    EXPECT_EQ(set.openPeriods()[1].duration(), 28800);
    EXPECT_EQ(writeBytes([&](OutStream& out) { set.streamOut(out); }), stored);

    const QByteArray hostile = base + Bytes().block(6, 0x7FFFFFFF).tag(513).bytes() +
                               openPeriodFields(monday, QTime(9, 0), monday, QTime(17, 0), 8);
    OpeningTimesTagSet target;
    EXPECT_EQ(errorOf([&] {
                  readBytes(hostile, currentVersion, [&](InStream& in) { target.streamIn(in); });
              }),
              "Error reading from file");
}
