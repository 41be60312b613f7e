// How bars of time signatures divide: the named signatures and every range boundary.
#include "model/time_signature_info.h"

#include <gtest/gtest.h>

TEST(TimeSignatureInfoTest, NamedSignaturesAndRanges)
{
    struct Case
    {
        std::uint8_t numerator;
        std::uint8_t denominator;
        TimeSignatureInfo info;
    };
    const Case cases[] = {
        {4, 4, {4, 1, 8}},  {0, 0, {4, 1, 8}},  {2, 4, {4, 1, 8}},   {3, 4, {3, 1, 6}},
        {3, 5, {4, 1, 8}},  {5, 3, {4, 1, 8}},  {5, 4, {5, 1, 10}},  {5, 5, {2, 1, 6}},
        {5, 8, {2, 1, 6}},  {6, 8, {2, 1, 6}},  {7, 7, {2, 1, 6}},   {7, 8, {0, 0, 7}},
        {7, 9, {4, 1, 12}}, {9, 8, {4, 1, 12}}, {12, 8, {4, 1, 12}}, {255, 255, {4, 1, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.numerator) << "/" << int(c.denominator));
        const TimeSignatureInfo info = timeSignatureInfo(TimeSignature{c.numerator, c.denominator});
        EXPECT_EQ(info.beatsPerBar, c.info.beatsPerBar);
        EXPECT_EQ(info.regularBeats, c.info.regularBeats);
        EXPECT_EQ(info.eighthsPerBar, c.info.eighthsPerBar);
    }
    EXPECT_EQ((TimeSignature{3, 4}.packed()), 0x0304);
}
