// Scripts build calendar times with DateTime.new, read their fields and texts, and ask the time
// namespace for the day's sun events and the next moon events. Expected instants come from
// Python's zoneinfo (tzdata) for the same wall times; texts from `date` under LC_ALL=C.
#include "script_api_test_state.h"

#include "script/api/script_date_time.h"

#include "zelkor_core/date_time.h"
#include "zelkor_core/sun_event_calculator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace DateTimeTests {

using ScriptApiTest::LoggedLine;

constexpr unsigned int api = ScriptApiTest::api;
const std::string rangeLine = "Script API: DateTime can only represent time points between Sat, "
                              "01 Jan 2000 00:00:00 +0000 and Sun, 01 Jan 2254 23:59:59 +0000, "
                              "inclusive";

class DateTimeTest : public ScriptApiTest::ScriptObjectsTest
{
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        savedZone = zone ? zone : "";
        hadZone = zone != nullptr;
        ScriptObjectsTest::SetUp();
    }

    void TearDown() override
    {
        if (hadZone)
            setenv("TZ", savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        ScriptObjectsTest::TearDown();
    }

    static void useZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

    std::string savedZone;
    bool hadZone = false;
};

TEST_F(DateTimeTest, NewFromCalendarFields)
{
    EXPECT_EQ(eval("local d = DateTime.new(2024, 2, 29) return d.year .. ' ' .. d.month .. ' ' "
                   ".. d.monthday .. ' ' .. d.time_string"),
              "2024 2 29 00:00:00");
    EXPECT_EQ(eval("return DateTime.new(2023, 2, 29)"), "nil");
    EXPECT_EQ(eval("return DateTime.new(2024, 1, 1, 24, 0)"), "nil");
    EXPECT_EQ(eval("return DateTime.new(2024, -1, 1)"), "nil");
    EXPECT_EQ(lines(),
              (std::vector<LoggedLine>{{api, 2, "Script API: Invalid date: 2023/02/29"},
                                       {api, 2, "Script API: Invalid time: 24:00:00"},
                                       {api, 2, "Script API: Invalid date: 2024/4294967295/01"}}));
    EXPECT_EQ(eval("local d = DateTime.new(2025, 1, 3, 14, 5, 9) return d.hour .. d.minute .. "
                   "d.second .. ' ' .. d.weekday"),
              "1459 5");
}

TEST_F(DateTimeTest, RepresentableRange)
{
    useZone("UTC0");
    EXPECT_EQ(eval("return DateTime.new(1999, 12, 31)"), "nil");
    EXPECT_EQ(eval("return DateTime.new(946684799)"), "nil");
    EXPECT_EQ(eval("return DateTime.new(8962272000)"), "nil");
    EXPECT_EQ(lines(), (std::vector<LoggedLine>(3, {api, 2, rangeLine})));
    EXPECT_EQ(eval("return DateTime.new(946684800).utc_timestamp"), "946684800");
    EXPECT_EQ(eval("return tostring(DateTime.new(946684800))"), "00:00:00 01 Jan 2000");
    // Past the 32-bit integers (2038) the timestamp is a number near 4102444800, not wrapped.
    EXPECT_EQ(eval("local t = DateTime.new(2100, 1, 1).utc_timestamp "
                   "return tostring(math.abs(t - 4102444800) <= 512)"),
              "true");
    EXPECT_TRUE(lines().empty());
}

TEST_F(DateTimeTest, ArgumentCountsAndBadNumbers)
{
    EXPECT_EQ(eval("return DateTime.new(2024, 1, 1, 12)"), "error: Invalid argument count");
    EXPECT_EQ(eval("return DateTime.new()"), "error: Invalid argument count");
    EXPECT_EQ(eval("return DateTime.new(1, 2)"), "error: Invalid argument count");
    // Numbers without an exact integer value count as 0, which is out of range.
    for (const char* value : {"0/0", "1/0", "-1/0", "2^63"})
        EXPECT_EQ(eval(std::string("return DateTime.new(") + value + ")"), "nil") << value;
    useZone("UTC0");
    EXPECT_EQ(eval("return tostring(DateTime.new(2147483647))"), "03:14:07 19 Jan 2038");
    EXPECT_EQ(eval("return DateTime.new(0/0, 1/0, -1/0)"), "nil");
    EXPECT_EQ(eval("return DateTime.new(string.rep('x', 1 << 20))").substr(0, 18),
              "error: Script API:");
    EXPECT_EQ(eval("return DateTime.new(2024, string.rep('%n', 1000), 1)").substr(0, 18),
              "error: Script API:");
    lines();
    EXPECT_EQ(eval("return DateTime.new(2147483647, 2147483647, 2147483647)"), "nil");
    EXPECT_EQ(eval("return DateTime.new(2024.5, 1, 1)"), "nil");
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{
                           {api, 2, "Script API: Invalid date: 2147483647/2147483647/2147483647"},
                           {api, 2, "Script API: Invalid date: 0000/01/01"}}));
}

TEST_F(DateTimeTest, TextsAndUnsetFields)
{
    EXPECT_EQ(eval("return tostring(DateTime.new(2025, 1, 3, 14, 5, 9))"), "14:05:09 03 Jan 2025");
    EXPECT_EQ(eval("return DateTime.new(2025, 1, 3, 14, 5, 9).date_string"), "03 Jan 2025");
    DateTime unset = DateTime::fromTimeT(1735913109);
    unset.hour = DateTime::Unset;
    lua_settop(L, 0);
    ScriptApi::pushDateTime(L, unset);
    lua_setglobal(L, "d");
    EXPECT_EQ(eval("return '[' .. d.time_string .. '] ' .. d.hour .. ' ' .. d.utc_timestamp"),
              "[] 255 -1");
    EXPECT_NE(eval("d.hour = 3").find("'hour' is read-only"), std::string::npos);
    // Year, month and day are the stored bytes plus 2000, 1 and 1, unset bytes too.
    lua_settop(L, 0);
    ScriptApi::pushDateTime(L, DateTime());
    lua_setglobal(L, "none");
    EXPECT_EQ(eval("return none.year .. ' ' .. none.month .. ' ' .. none.monthday .. ' ' .. "
                   "none.weekday .. ' [' .. none.date_string .. ']'"),
              "2255 256 256 7 []");
}

struct WallTime
{
    const char* zone;
    const char* fields;
    long long seconds;
};

// Wall times on both sides of the 2024 daylight saving changes.
TEST_F(DateTimeTest, UtcTimestampFollowsLocalRules)
{
    const WallTime cases[] = {
        {"Europe/London", "2024, 3, 31, 0, 30", 1711845000},
        {"Europe/London", "2024, 3, 31, 2, 30", 1711848600},
        {"Europe/London", "2024, 10, 27, 0, 30", 1729985400},
        {"Europe/London", "2024, 10, 27, 2, 30", 1729996200},
        {"Europe/London", "2024, 1, 1, 0, 0", 1704067200},
        {"America/New_York", "2024, 3, 10, 1, 30", 1710052200},
        {"America/New_York", "2024, 3, 10, 3, 30", 1710055800},
        {"America/New_York", "2024, 11, 3, 0, 30", 1730608200},
        {"America/New_York", "2024, 11, 3, 2, 30", 1730619000},
        {"America/New_York", "2024, 1, 1, 0, 0", 1704085200},
    };
    for (const WallTime& c : cases) {
        useZone(c.zone);
        EXPECT_EQ(eval(std::string("return DateTime.new(") + c.fields + ").utc_timestamp"),
                  std::to_string(c.seconds))
            << c.zone << ' ' << c.fields;
        EXPECT_EQ(eval("return DateTime.new(" + std::to_string(c.seconds) + ").utc_timestamp"),
                  std::to_string(c.seconds))
            << c.zone << ' ' << c.fields;
    }
}

// A wall time that the clocks skip is read with the offset before the change, as Python's
// zoneinfo reads it (fold 0): London 01:30 is 01:30 UTC, New York 02:30 is 07:30 UTC.
TEST_F(DateTimeTest, WallTimesInTheSpringGap)
{
    const WallTime cases[] = {
        {"Europe/London", "2024, 3, 31, 1, 30", 1711848600},
        {"America/New_York", "2024, 3, 10, 2, 30", 1710055800},
    };
    for (const WallTime& c : cases) {
        useZone(c.zone);
        EXPECT_EQ(eval(std::string("return DateTime.new(") + c.fields + ").utc_timestamp"),
                  std::to_string(c.seconds))
            << c.zone;
    }
}

TEST_F(DateTimeTest, TimeFunctions)
{
    EXPECT_EQ(eval("return time.get_sunrise(5)"), "error: Invalid DateTime");
    EXPECT_EQ(eval("return time.get_sunset(DateTime.new(2024, 1, 1), 2)"),
              "error: Invalid argument count");
    const DateTime today = DateTime::fromTimeT(std::time(nullptr));
    const DateTime sunrise = SunEventCalculator::sunrise(today);
    EXPECT_EQ(eval("return time.get_sunrise().time_string"), sunrise.timeString(true));
    EXPECT_EQ(eval("return time.get_civil_dusk(DateTime.new(2024, 6, 21)).time_string"),
              SunEventCalculator::civilDusk(
                  DateTime::fromTimeT(DateTime(0, 0, 0, 5, 20, 5, 24).toTimeT()))
                  .timeString(true));
    EXPECT_EQ(eval("return type(time.get_full_moon(DateTime.new(2024, 1, 1)))"), "userdata");
    EXPECT_EQ(eval("return type(time.get_moonrise())"), "userdata");
    EXPECT_EQ(eval("return type(time.is_dst) .. ' ' .. time.gmt_offset"), "boolean 0");
    EXPECT_NE(eval("time.gmt_offset = 3").find("'gmt_offset' is read-only"), std::string::npos);
    EXPECT_EQ(eval("return type(time.get_current_time())"), "userdata");
}

} // namespace DateTimeTests
