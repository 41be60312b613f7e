// The leap-second table from small files the tests write, and the system's own file against
// tzdata's second list (leap-seconds.list, NTP seconds and TAI - UTC).
#include "scheduling/lunar/astro_time_scales.h"
#include "scheduling/lunar/leap_second_table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace leap_tests {

class LeapFileTest : public ::testing::Test
{
protected:
    LeapSecondTable tableOf(const std::string& contents)
    {
        const std::string path = m_dir.filePath("leapseconds").toStdString();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
        LeapSecondTable table;
        table.load(path);
        return table;
    }

    QTemporaryDir m_dir;
};

constexpr std::int64_t july1972 = 78796800;

} // namespace leap_tests

using leap_tests::july1972;
using leap_tests::LeapFileTest;

TEST_F(LeapFileTest, AnInsertedSecondCountsFromTheFollowingMidnight)
{
    const LeapSecondTable table = tableOf("# comment\nLeap\t1972\tJun\t30\t23:59:60\t+\tS\n");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.countAt(july1972), 0);
    EXPECT_EQ(table.countAt(july1972 + 1), 1);
}

TEST_F(LeapFileTest, RemovalsLowerAndBadLinesAreSkipped)
{
    const LeapSecondTable table = tableOf("Leap\t1972\tJun\t30\t23:59:60\t+\tS\n"
                                          "Leap\t1972\tDec\t31\t23:59:60\t+\tS\n"
                                          "Leap\t1973\tXyz\t31\t23:59:60\t+\tS\n"
                                          "Leap\t1974\tApr\t31\t23:59:60\t+\tS\n"
                                          "Leap\t1975\tFeb\t29\t23:59:60\t+\tS\n"
                                          "Leap\t1976\tFeb\t29\t23:59:59\t-\tS\n"
                                          "Leap\t1977\tFeb\t99\t23:59:60\t+\tS\n"
                                          "Leap\t1978\tJun\t30\t23:59:60\n"
                                          "Expires\t2026\tDec\t28\t00:00:00\n");
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.countAt(94694401), 2); // 1973-01-01 00:00:01
    // 1976-02-29 23:59:59 removed: the count drops after that instant.
    const std::int64_t removal = 194486399;
    EXPECT_EQ(table.countAt(removal), 2);
    EXPECT_EQ(table.countAt(removal + 1), 1);
    EXPECT_EQ(table.countAt(4000000000), 1);
}

TEST_F(LeapFileTest, EachInstantCountsFromTheSecondAfterItThroughSeveralLoads)
{
    // The second file adds an instant between those of the first and turns one of them into a
    // removal.
    const std::string first = m_dir.filePath("first").toStdString();
    const std::string second = m_dir.filePath("second").toStdString();
    std::ofstream(first) << "Leap\t1972\tJun\t30\t23:59:60\t+\tS\n"
                            "Leap\t1972\tDec\t31\t23:59:60\t+\tS\n"
                            "Leap\t1976\tFeb\t29\t23:59:59\t-\tS\n";
    std::ofstream(second) << "Leap\t1974\tDec\t31\t23:59:60\t+\tS\n"
                             "Leap\t1972\tDec\t31\t23:59:60\t-\tS\n";
    LeapSecondTable table;
    table.load(first);
    EXPECT_EQ(table.countAt(94694401), 2);
    table.load(second);
    EXPECT_EQ(table.size(), 4u);
    const std::int64_t end1972 = 94694400, end1974 = 157766400, removal = 194486399;
    const std::pair<std::int64_t, std::int64_t> expected[] = {
        {-4000000000, 0}, {july1972, 0},    {july1972 + 1, 1}, {end1972, 1},     {end1972 + 1, 0},
        {end1974, 0},     {end1974 + 1, 1}, {removal, 1},      {removal + 1, 0}, {4000000000, 0}};
    for (const auto& [instant, count] : expected)
        EXPECT_EQ(table.countAt(instant), count) << instant;
}

TEST_F(LeapFileTest, JunkAndLongFilesEndWithoutHarm)
{
    std::string junk;
    for (int i = 0; i < 2048; ++i)
        junk += static_cast<char>((i * 37) % 256);
    std::ostringstream many;
    many << junk << '\n';
    for (int i = 0; i < 10000; ++i)
        many << "Leap\t1972\tJun\t30\t23:59:60\t+\tS\n";
    many << "Leap\t1972\tJun\t300000000000\t23:59:60\t+\tS\n" << junk;
    const LeapSecondTable table = tableOf(many.str());
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.countAt(july1972 + 1), 1);
}

TEST_F(LeapFileTest, NoFileCountsNothingAndDynamicalTimeIsUtcPlusTheBase)
{
    LeapSecondTable table;
    table.load(m_dir.filePath("absent").toStdString());
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.countAt(1700000000), 0);
    EXPECT_EQ(Astro::millisecondsOf(Astro::utcToDynamical(1700000000000, table)),
              1700000000000 + 42184);
}

// Under the locale ctest entry the process takes the machine's locale as its global one, as
// the application does, so a stream that followed it would read German month names.
class GlobalLocaleScope
{
public:
    GlobalLocaleScope()
    {
        if (std::getenv("LEAP_TEST_GLOBAL_LOCALE") == nullptr)
            return;
        std::setlocale(LC_ALL, "");
        m_previous = std::locale::global(std::locale(""));
        m_active = true;
    }
    ~GlobalLocaleScope()
    {
        if (m_active) {
            std::locale::global(m_previous);
            std::setlocale(LC_ALL, "C");
        }
    }
    bool active() const { return m_active; }

private:
    std::locale m_previous;
    bool m_active = false;
};

TEST(MonthAbbreviationTest, EnglishNamesInAnyLocale)
{
    GlobalLocaleScope scope;
    if (scope.active()) {
        EXPECT_EQ(std::locale().name(), "de_DE.UTF-8");
    }
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(parseMonthAbbreviation(names[i]), i + 1) << names[i];
    EXPECT_FALSE(parseMonthAbbreviation("Xyz"));
    EXPECT_FALSE(parseMonthAbbreviation(""));
    EXPECT_FALSE(parseMonthAbbreviation("Mär"));
}

// Every instant of tzdata's list: the count one second after it is TAI - UTC - 10.
TEST(SystemLeapSecondsTest, AgreeWithTheSecondList)
{
    std::ifstream list("/usr/share/zoneinfo/leap-seconds.list");
    ASSERT_TRUE(list) << "tzdata is installed by scripts/install-deps";
    GlobalLocaleScope scope;
    const LeapSecondTable& table = LeapSecondTable::system();
    ASSERT_FALSE(table.isEmpty());
    std::string line;
    int rows = 0;
    std::int64_t last = 0;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::int64_t ntpSeconds = 0, taiMinusUtc = 0;
        if (!(fields >> ntpSeconds >> taiMinusUtc))
            continue;
        const std::int64_t unixSeconds = ntpSeconds - 2208988800;
        EXPECT_EQ(table.countAt(unixSeconds + 1), taiMinusUtc - 10) << line;
        last = taiMinusUtc - 10;
        ++rows;
    }
    EXPECT_GE(rows, 28);
    EXPECT_GE(last, 27);
    // 2024: 37 s of TAI - UTC plus 32.184 s.
    EXPECT_EQ(Astro::millisecondsOf(Astro::utcToDynamical(1718000000000)) - 1718000000000, 69184);
}
