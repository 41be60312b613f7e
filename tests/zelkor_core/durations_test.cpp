// Duration conversions and the three display texts, case by case.
#include "zelkor_core/durations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Durations, PartsAndSplitAreInverse)
{
    EXPECT_EQ(centisecondsFromParts(1, 2, 3, 4), 360000 + 12000 + 300 + 40);
    EXPECT_EQ(centisecondsFromParts(0, 0, 0, 0), 0);
    for (centisecs cs : {0, 9, 10, 99, 100, 5999, 6000, 359999, 360000, 8640000, 372345}) {
        int h = -1, m = -1, s = -1, t = -1;
        splitCentiseconds(cs, h, m, s, t);
        EXPECT_EQ(centisecondsFromParts(h, m, s, t), cs - cs % 10) << cs;
        EXPECT_GE(m, 0);
        EXPECT_LT(m, 60);
        EXPECT_LT(s, 60);
        EXPECT_LT(t, 10);
    }
    int h, m, s, t;
    splitCentiseconds(372345, h, m, s, t);
    EXPECT_EQ((std::vector<int>{h, m, s, t}), (std::vector<int>{1, 2, 3, 4}));
}

struct CentiCase
{
    centisecs cs;
    const char* text;
};

TEST(Durations, FormatCentiseconds)
{
    const std::vector<CentiCase> cases = {
        {6050, "1m"},         {150, "1.5s"},
        {105, "1.05s"},       {0, "0s"},
        {50, "0.5s"},         {5, "0.05s"},
        {100, "1s"},          {360000, "1h"},
        {366100, "1h 1m 1s"}, {372345, "1h 2m 3.45s"},
        {360050, "1h"},       {-150, "-1.5s"},
    };
    for (const CentiCase& c : cases)
        EXPECT_EQ(formatCentiseconds(c.cs), QString::fromLatin1(c.text)) << c.cs;
}

struct DurationCase
{
    int ms;
    int digits;
    bool frames;
    bool compact;
    const char* text;
};

TEST(Durations, FormatDuration)
{
    const std::vector<DurationCase> cases = {
        {3723456, 2, false, true, "1:02:03.45"},
        {3723456, 2, false, false, "01:02:03.45"},
        {0, 0, false, true, "0"},
        {0, 0, false, false, "00:00:00"},
        {61520, 25, true, false, "00:01:01.13"},
        {1500, 2, false, true, "1.50"},
        {61000, 2, false, true, "1:01.00"},
        {1500, 2, false, false, "00:00:01.50"},
        {1960, 25, true, false, "00:00:01.24"},
        {0, 2, false, true, "0.00"},
        {3600000, 2, false, true, "1:00:00.00"},
        {3723456, 1, false, false, "01:02:03.4"},
        {3723456, 3, false, false, "01:02:03.456"},
        {3723456, 4, false, false, "01:02:03"},
        {36000000, 0, false, false, "10:00:00"},
        {40000, 30, true, true, "40.00"},
        {9000, 0, false, true, "9"},
        {-1500, 2, false, true, "-1.50"},
    };
    for (const DurationCase& c : cases)
        EXPECT_EQ(formatDuration(c.ms, c.digits, c.frames, c.compact), QString::fromLatin1(c.text))
            << c.ms << " " << c.digits << " " << c.frames << " " << c.compact;
    EXPECT_EQ(formatDuration(1234, 2), QStringLiteral("00:00:01.23"));
}

struct MillisecondsCase
{
    int ms;
    int precision;
    const char* text;
};

TEST(Durations, FormatMilliseconds)
{
    const std::vector<MillisecondsCase> cases = {
        {3723456, 0, "1h 2m 3s"},
        {3723456, 1, "1h 2m 3.5s"},
        {3723456, 2, "1h 2m 3.46s"},
        {3723456, 3, "1h 2m 3.456s"},
        {400, 0, ""},
        {0, 0, ""},
        {0, 3, ""},
        {86400000, 0, "1d"},
        {90061000, 0, "1d 1h 1m 1s"},
        {1000, 1, "1s"},
        {1500, 1, "1.5s"},
        {1500, 3, "1.5s"},
        {1050, 2, "1.05s"},
        {1005, 3, "1.005s"},
        {950, 1, "1s"},
        {940, 1, "0.9s"},
        {59999, 0, "1m"},
        {120000, 2, "2m"},
        {-1500, 1, "-1.5s"},
        {-400, 0, ""},
    };
    for (const MillisecondsCase& c : cases)
        EXPECT_EQ(formatMilliseconds(c.ms, c.precision), QString::fromLatin1(c.text))
            << c.ms << " at " << c.precision;
}

} // namespace
