// Timecode from milliseconds at each format's rate, its text, the format names and the frame
// rates; and the text of object-database error codes.
#include "protocols/archive_error_text.h"
#include "protocols/timecode.h"

#include <gtest/gtest.h>

namespace {

struct TimecodeCase
{
    std::uint64_t milliseconds;
    unsigned format;
    const char* text;
};

TEST(TimecodeTest, MillisecondsToText)
{
    const TimecodeCase cases[] = {
        {999, Film24, "00:00:01.00"}, // 23.976 frames round up and carry
        {40, EBU25, "00:00:00.01"},
        {41, EBU25, "00:00:00.02"},
        {0, NTSC30, "00:00:00.00"},
        {1, SMPTE30, "00:00:00.01"},
        {33, 9, "00:00:00.01"}, // other formats count 30 frames
        {3599999, EBU25, "01:00:00.00"},
        {3723500, Film24, "01:02:03.12"},
        {86399000, EBU25, "23:59:59.00"},
        {256ull * 3600 * 1000 + 1000, EBU25, "00:00:01.00"}, // hours kept in one byte
    };
    for (const TimecodeCase& c : cases)
        EXPECT_EQ(Timecode::textFromMilliseconds(c.milliseconds, c.format), QString(c.text))
            << c.milliseconds << " " << c.format;
    const Timecode one = Timecode::fromMilliseconds(40, EBU25);
    EXPECT_EQ(one.frames, 1);
    EXPECT_EQ(one.seconds, 0);
}

TEST(TimecodeTest, TextMasksTheFrameFlagsAndClearZeroes)
{
    Timecode timecode;
    timecode.hours = 1;
    timecode.minutes = 2;
    timecode.seconds = 3;
    timecode.frames = 0xC0 | 17;
    EXPECT_EQ(timecode.toText(), QString("01:02:03.17"));
    timecode.clear();
    EXPECT_EQ(timecode.toText(), QString("00:00:00.00"));
    EXPECT_EQ(timecode.frames, 0);
}

TEST(TimecodeTest, FormatNamesAndRates)
{
    const char* names[] = {"Film24", "EBU25", "NTSC30", "SMPTE30", "Unknown", "Unknown"};
    for (unsigned format = 0; format < 6; ++format)
        EXPECT_EQ(timecodeTypeName(format), QString(names[format]));
    EXPECT_EQ(timecodeTypeName(7), QString("Unknown"));
    EXPECT_EQ(timecodeTypeName(0xFFFFFFFFu), QString("Unknown"));
    const int rates[] = {24, 25, 30, 30, 30, 0, 0};
    for (unsigned format = 0; format < 7; ++format)
        EXPECT_EQ(Timecode::framesPerSecond(format), rates[format]) << format;
}

TEST(ArchiveErrorTextTest, KnownCodesAndTheRest)
{
    EXPECT_EQ(archiveErrorText(-1), QString("Unknown error"));
    EXPECT_EQ(archiveErrorText(100000), QString("Unknown error"));
    EXPECT_EQ(archiveErrorText(0), QString("Internal error"));
    EXPECT_EQ(archiveErrorText(1), QString("Commit failure"));
}

} // namespace
