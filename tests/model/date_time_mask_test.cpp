#include "model_stream_support.h"

#include "model/date_time_mask.h"

#include "zelkor_core/date_time.h"

#include <stdexcept>

using namespace ModelTest;

namespace {

std::string maskError(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return std::string();
}

DateTimeMask fullMask()
{
    DateTimeMask mask;
    mask.setDate(-1, -1, -1);
    mask.setTime(-1, -1, -1);
    mask.setWeekday(7, true, false);
    return mask;
}

} // namespace

TEST(DateTimeMaskTest, FieldSettersAndTheirAllValues)
{
    DateTimeMask mask;
    mask.setDay(0, true, false);
    EXPECT_TRUE(mask.days.all());
    mask.setDay(-1, false, false);
    EXPECT_TRUE(mask.days.none());
    mask.setDay(31, true, false);
    EXPECT_TRUE(mask.days.test(30));
    EXPECT_EQ(maskError([&] { mask.setDay(32, true, false); }), "bitset set argument out of range");
    mask.setYear(1999, true, false);
    EXPECT_TRUE(mask.years.all());
    mask.setYear(1999, false, false);
    EXPECT_TRUE(mask.years.none());
    EXPECT_EQ(maskError([&] { mask.setYear(2100, true, false); }),
              "bitset set argument out of range");
    EXPECT_EQ(maskError([&] { mask.setHour(24, false, false); }),
              "bitset reset argument out of range");
    mask.setWeekday(7, true, false);
    EXPECT_TRUE(mask.weekdays.all());
    // Exclusive clears first, even when the value then throws.
    mask.setMinute(5, true, false);
    EXPECT_FALSE(maskError([&] { mask.setMinute(60, true, true); }).empty());
    EXPECT_TRUE(mask.minutes.none());
    mask.setMonth(12, true, true);
    EXPECT_EQ(mask.months, std::bitset<12>(0x800));
}

TEST(DateTimeMaskTest, DateAndTimeFromARecord)
{
    DateTimeMask mask;
    const DateTime moment(30, 15, 9, 2, 4, 6, 24);
    mask.setDate(moment);
    mask.setTime(moment);
    mask.setWeekday(2, true, true);
    EXPECT_TRUE(mask.isValid());
    EXPECT_TRUE(mask.contains(moment));
    EXPECT_EQ(mask.toText(), QStringLiteral("(2024 - 7 - 5 - 2 - 9 - 15 - 30)"));
    // A year of 100 or more clears the years and throws before month and day change.
    DateTimeMask refused;
    refused.setYear(2001, true, false);
    refused.setMonth(3, true, false);
    EXPECT_EQ(maskError([&] { refused.setDate(DateTime(0, 0, 0, 0, 4, 6, 100)); }),
              "bitset set argument out of range");
    EXPECT_TRUE(refused.years.none());
    EXPECT_EQ(refused.months, std::bitset<12>(0x4));
}

TEST(DateTimeMaskTest, ContainsRangeAndValidity)
{
    DateTimeMask mask = fullMask();
    EXPECT_TRUE(mask.isValid());
    EXPECT_TRUE(mask.contains(DateTime(0, 0, 0, 0, 0, 0, 0)));
    EXPECT_EQ(maskError([&] { mask.contains(DateTime(60, 0, 0, 0, 0, 0, 0)); }),
              "bitset test argument out of range");
    mask.seconds.reset();
    EXPECT_FALSE(mask.isValid());
}

TEST(DateTimeMaskTest, WeekdaysOneToFive)
{
    DateTimeMask mask;
    mask.setWeekdays1To5();
    EXPECT_TRUE(mask.isWeekdays1To5());
    mask.setWeekday(6, true, false);
    EXPECT_FALSE(mask.isWeekdays1To5());
}

TEST(DateTimeMaskTest, BeforeFirstMatchByLargestField)
{
    DateTimeMask mask = fullMask();
    mask.setWeekdays1To5();
    // All days allowed: the weekdays decide. Sunday (0) lies before Monday, Saturday after.
    EXPECT_TRUE(mask.isBeforeFirstMatch(DateTime(0, 0, 0, 0, 10, 0, 24)));
    EXPECT_FALSE(mask.isBeforeFirstMatch(DateTime(0, 0, 0, 6, 10, 0, 24)));
    // With days 10-20 the days decide and the weekdays are ignored.
    mask.days.reset();
    for (int day = 11; day <= 21; ++day)
        mask.setDay(day, true, false);
    EXPECT_TRUE(mask.isBeforeFirstMatch(DateTime(0, 0, 0, 6, 5, 0, 24)));
    EXPECT_FALSE(mask.isBeforeFirstMatch(DateTime(0, 0, 0, 0, 25, 0, 24)));
    // Every field allowing the moment: seconds all allowed give true.
    EXPECT_TRUE(mask.isBeforeFirstMatch(DateTime(0, 0, 0, 0, 15, 0, 24)));
    mask.setSecond(30, true, true);
    EXPECT_TRUE(mask.isBeforeFirstMatch(DateTime(10, 0, 0, 0, 15, 0, 24)));
    EXPECT_FALSE(mask.isBeforeFirstMatch(DateTime(40, 0, 0, 0, 15, 0, 24)));
    // An empty field lies beyond any value.
    DateTimeMask empty;
    EXPECT_TRUE(empty.isBeforeFirstMatch(DateTime(59, 59, 23, 6, 30, 11, 99)));
}

TEST(DateTimeMaskTest, TextOfRunsAndEmptyOrFullFields)
{
    EXPECT_EQ(DateTimeMask().toText(), QStringLiteral("(? - ? - ? - ? - ? - ? - ?)"));
    EXPECT_EQ(fullMask().toText(), QStringLiteral("(* - * - * - * - * - * - *)"));
    DateTimeMask mask = fullMask();
    mask.years.reset();
    for (int year : {2024, 2025, 2026, 2030})
        mask.setYear(year, true, false);
    mask.setHour(8, true, true);
    mask.setHour(9, true, false);
    EXPECT_EQ(mask.toText(), QStringLiteral("(2024-2026,2030 - * - * - * - 8-9 - * - *)"));
}

TEST(DateTimeMaskTest, StoredAsThirtyNineBytes)
{
    DateTimeMask mask;
    mask.setSecond(0, true, false);
    mask.setSecond(59, true, false);
    mask.setHour(23, true, false);
    mask.setYear(2099, true, false);
    const QByteArray bytes = writeBytes([&](OutStream& out) { mask.write(out); });
    ASSERT_EQ(bytes.size(), 39);
    EXPECT_EQ(bytes.left(8).toHex(), QByteArray("0100000000000008"));
    EXPECT_EQ(bytes.mid(16, 3).toHex(), QByteArray("000080"));
    EXPECT_EQ(quint8(bytes.at(38)), 0x08);
    // Bits beyond a field are ignored when read.
    QByteArray padded = bytes;
    padded[7] = char(0xF8);
    DateTimeMask copy;
    EXPECT_TRUE(readBytes(padded, currentVersion, [&](InStream& in) { copy.read(in); }));
    EXPECT_EQ(copy, mask);
}
