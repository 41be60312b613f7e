#include "model/programming/contour_parameters.h"

#include "../model_stream_support.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;

namespace {

ContourParameters rampContour(std::uint16_t type, std::uint16_t angle, std::int16_t second,
                              std::uint32_t count, std::uint16_t style)
{
    ContourParameters c;
    c.type = type;
    c.setAngle(angle);
    c.setSecondValue(second);
    c.setRepeatCount(count);
    c.setRepeatStyle(style);
    return c;
}

ContourParameters noiseContour(std::uint16_t type, std::uint16_t x, std::uint16_t y,
                               std::uint16_t depth, std::uint16_t seed)
{
    ContourParameters c;
    c.type = type;
    c.setXScale(x);
    c.setYScale(y);
    c.setDepth(depth);
    c.setSeed(seed);
    return c;
}

ContourParameters valueContour(std::uint32_t value)
{
    ContourParameters c;
    c.type = 7;
    c.setValue(value);
    return c;
}

QByteArray contourBytes(const ContourParameters& c)
{
    return ModelTest::writeBytes([&](OutStream& out) { c.write(out); });
}

ContourParameters contourAt(const QByteArray& bytes, quint16 version)
{
    ContourParameters c;
    EXPECT_TRUE(ModelTest::readBytes(bytes, version, [&](InStream& in) { c.read(in); }));
    return c;
}

} // namespace

TEST(ContourParameters, ConstructionStartsAtTypeZeroWithZeroSettings)
{
    const ContourParameters c;
    EXPECT_EQ(c.type, 0);
    EXPECT_EQ(c.angle(), 0);
    EXPECT_EQ(c.secondValue(), 0);
    EXPECT_EQ(c.repeatCount(), 0u);
    EXPECT_EQ(c.repeatStyle(), 0);
    EXPECT_EQ(c, ContourParameters());
}

TEST(ContourParameters, GroupsOfTheTypes)
{
    const ContourParameters::Group groups[] = {
        ContourParameters::RampGroup,  ContourParameters::RampGroup,  ContourParameters::RampGroup,
        ContourParameters::RampGroup,  ContourParameters::NoiseGroup, ContourParameters::NoiseGroup,
        ContourParameters::RampGroup,  ContourParameters::ValueGroup, ContourParameters::RampGroup,
        ContourParameters::NoSettings, ContourParameters::NoSettings};
    for (std::uint16_t type = 0; type < 11; ++type)
        EXPECT_EQ(ContourParameters::groupOf(type), groups[type]) << type;
    EXPECT_EQ(ContourParameters::groupOf(0xFFFF), ContourParameters::NoSettings);
}

TEST(ContourParameters, StreamFormOfEachGroup)
{
    EXPECT_EQ(contourBytes(rampContour(0, 90, -2, 1, 1)),
              Bytes().u16(0).u16(90).i16(-2).u32(1).u16(1).bytes());
    EXPECT_EQ(contourBytes(rampContour(8, 1, 2, 0x30000, 2)),
              Bytes().u16(8).u16(1).i16(2).u32(0x30000).u16(2).bytes());
    EXPECT_EQ(contourBytes(noiseContour(4, 1, 2, 3, 4)),
              Bytes().u16(4).u16(1).u16(2).u16(3).u16(4).bytes());
    EXPECT_EQ(contourBytes(valueContour(0x12345678)), Bytes().u16(7).u32(0x12345678).bytes());
    ContourParameters mixed = rampContour(1, 5, 5, 5, 5);
    mixed.type = 9;
    EXPECT_EQ(contourBytes(mixed), Bytes().u16(9).bytes());
}

TEST(ContourParameters, RoundTrips)
{
    for (const ContourParameters& c :
         {rampContour(0, 90, 0, 1, 1), rampContour(2, 0xFFFF, -32768, 0xFFFFFFFF, 3),
          noiseContour(5, 7, 8, 12, 99), valueContour(0x20000)}) {
        const ContourParameters back = contourAt(contourBytes(c), ModelTest::currentVersion);
        EXPECT_EQ(back, c) << c.type;
        EXPECT_EQ(ModelTest::binaryRoundTrip(c), c) << c.type;
    }
}

TEST(ContourParameters, OldNoiseDepthsAreCappedAtEight)
{
    const QByteArray deep = Bytes().u16(4).u16(1).u16(2).u16(12).u16(4).bytes();
    EXPECT_EQ(contourAt(deep, 83).depth(), 8);
    EXPECT_EQ(contourAt(deep, 84).depth(), 12);
    EXPECT_EQ(contourAt(Bytes().u16(5).u16(1).u16(2).u16(9).u16(4).bytes(), 83).depth(), 8);
    EXPECT_EQ(contourAt(Bytes().u16(5).u16(1).u16(2).u16(8).u16(4).bytes(), 20).depth(), 8);
    EXPECT_EQ(contourAt(Bytes().u16(5).u16(1).u16(2).u16(3).u16(4).bytes(), 83).depth(), 3);
    // Only the noise group has a depth.
    EXPECT_EQ(contourAt(Bytes().u16(0).u16(1).i16(2).u32(12).u16(0).bytes(), 83).repeatCount(),
              12u);
}

TEST(ContourParameters, ShortStreamFails)
{
    ContourParameters c;
    EXPECT_EQ(ModelTest::errorOf([&] {
                  ModelTest::readBytes(Bytes().u16(0).u16(1).bytes(), ModelTest::currentVersion,
                                       [&](InStream& in) { c.read(in); });
              }),
              "Error reading from file");
}

TEST(ContourParameters, Equality)
{
    EXPECT_EQ(rampContour(0, 1, 2, 3, 1), rampContour(0, 1, 2, 3, 1));
    EXPECT_NE(rampContour(0, 1, 2, 3, 1), rampContour(1, 1, 2, 3, 1));
    EXPECT_NE(rampContour(0, 1, 2, 3, 1), rampContour(0, 1, 2, 4, 1));
    ContourParameters a = rampContour(0, 1, 2, 3, 1);
    a.type = 9;
    EXPECT_NE(a, a);
    // Settings beyond a group do not count.
    ContourParameters v1 = valueContour(5);
    ContourParameters v2 = valueContour(5);
    v2.setRepeatCount(77);
    EXPECT_EQ(v1, v2);
}

TEST(ContourParameters, MergeMixed)
{
    ContourParameters a = rampContour(0, 10, 2, 3, 1);
    a.mergeMixed(rampContour(0, 20, 2, 3, 1));
    EXPECT_EQ(a.type, 0);
    EXPECT_EQ(a.angle(), 0xFFFF);
    EXPECT_EQ(a.secondValue(), 2);
    EXPECT_EQ(a.repeatCount(), 3u);
    EXPECT_EQ(a.repeatStyle(), 1);

    ContourParameters all = rampContour(0, 10, 2, 3, 1);
    all.mergeMixed(rampContour(0, 11, 3, 4, 2));
    EXPECT_EQ(all.angle(), 0xFFFF);
    EXPECT_EQ(all.secondValue(), 0x7FFF);
    EXPECT_EQ(all.repeatCount(), 0u);
    EXPECT_EQ(all.repeatStyle(), 3);

    ContourParameters types = rampContour(0, 10, 2, 3, 1);
    types.mergeMixed(rampContour(1, 10, 2, 3, 1));
    EXPECT_EQ(types.type, 9);
    EXPECT_EQ(types.angle(), 10);

    ContourParameters n = noiseContour(5, 1, 2, 3, 4);
    n.mergeMixed(noiseContour(5, 1, 9, 3, 8));
    EXPECT_EQ(n.xScale(), 1);
    EXPECT_EQ(n.yScale(), 0xFFFF);
    EXPECT_EQ(n.depth(), 3);
    EXPECT_EQ(n.seed(), 0xFFFF);

    ContourParameters v = valueContour(1);
    v.mergeMixed(valueContour(2));
    EXPECT_EQ(v.value(), 0x20000u);
}

TEST(ContourParameters, ApplyDefined)
{
    ContourParameters mixed = rampContour(0, 10, 2, 3, 1);
    mixed.type = 9;
    ContourParameters target = rampContour(2, 50, 6, 7, 2);
    target.applyDefined(mixed);
    EXPECT_EQ(target, rampContour(2, 50, 6, 7, 2));

    ContourParameters zeroCount = rampContour(1, 0xFFFF, 0x7FFF, 0, 3);
    ContourParameters onto = rampContour(0, 30, 4, 131072, 2);
    onto.applyDefined(zeroCount);
    EXPECT_EQ(onto, rampContour(1, 30, 4, 131072, 2));

    ContourParameters partly = rampContour(0, 45, 0x7FFF, 65536, 3);
    ContourParameters element = rampContour(0, 30, 4, 131072, 2);
    element.applyDefined(partly);
    EXPECT_EQ(element, rampContour(0, 45, 4, 65536, 2));

    ContourParameters markedValue = valueContour(0x20000);
    ContourParameters valueTarget = valueContour(3);
    valueTarget.applyDefined(markedValue);
    EXPECT_EQ(valueTarget.value(), 3u);
    valueTarget.applyDefined(valueContour(0));
    EXPECT_EQ(valueTarget.value(), 0u);

    ContourParameters merged = noiseContour(4, 1, 2, 3, 4);
    merged.mergeMixed(noiseContour(4, 1, 2, 5, 4));
    ContourParameters noiseTarget = noiseContour(4, 9, 9, 9, 9);
    noiseTarget.applyDefined(merged);
    EXPECT_EQ(noiseTarget, noiseContour(4, 1, 2, 9, 4));
}
