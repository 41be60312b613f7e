#include "model_stream_support.h"

#include "model/param_range.h"
#include "model/parameter.h"

using namespace ModelTest;

namespace {

ParamRange range(quint16 from, quint16 to, quint16 flags = 0, const QString& name = QString())
{
    return ParamRange(from, to, name, flags);
}

Parameter withRanges(std::vector<ParamRange> ranges)
{
    Parameter p;
    p.ranges = std::move(ranges);
    return p;
}

} // namespace

TEST(RangeModeTest, WordsOfTheNameSetTheirBits)
{
    EXPECT_EQ(RangeMode::fromName(QStringLiteral("continuous")).bits, 0x0001);
    EXPECT_EQ(RangeMode::fromName(QStringLiteral("spin> fast")).bits, 0x0004);
    EXPECT_EQ(RangeMode::fromName(QStringLiteral("<> shake")).bits, 0x0100 | 0x0200);
    EXPECT_EQ(RangeMode::fromName(QStringLiteral("index scan")).bits, 0x0020 | 0x0400);
    EXPECT_EQ(RangeMode::fromName(QStringLiteral("Snap")).bits, 0);
    EXPECT_EQ(RangeMode::fromName(QStringLiteral("red")).bits, 0);
}

TEST(ParameterTest, DefaultRangeChoice)
{
    struct Case
    {
        std::vector<quint16> flags;
        int expected;
    };
    const Case cases[] = {{{1, 0, 1}, 1}, {{1, 1}, 0}, {{0, 2, 0}, 1}, {{0, 0, 1}, 1}, {{}, -1}};
    for (const Case& c : cases) {
        std::vector<ParamRange> ranges;
        for (quint16 f : c.flags)
            ranges.push_back(range(0, 10, f));
        EXPECT_EQ(Parameter::defaultRangeIndex(ranges), c.expected);
        const Parameter p = withRanges(ranges);
        EXPECT_EQ(p.defaultRange(), c.expected < 0 ? nullptr : &p.ranges[std::size_t(c.expected)]);
    }
}

TEST(ParameterTest, FractionsOfValues)
{
    struct Case
    {
        quint16 from, to, flags, value;
        quint32 fraction;
    };
    const Case cases[] = {{0, 200, 0x0008, 100, 0x8000},
                          {0, 200, 0, 50, 0x4000},
                          {10, 20, 0, 5, 0},
                          {10, 20, 0, 25, 0x10000},
                          {10, 20, 0x0008, 5, 0x10000},
                          {10, 20, 0x0008, 25, 0},
                          {10, 20, 0x0008, 20, 0},
                          {7, 7, 0, 7, 0},
                          {0, 0xFFFF, 0, 0xFFFF, 0x10000}};
    for (const Case& c : cases)
        EXPECT_EQ(range(c.from, c.to, c.flags).fractionOf(c.value), c.fraction)
            << c.from << "-" << c.to << " " << c.value;
}

TEST(ParameterTest, ValuesAndLevelsOfFractions)
{
    EXPECT_EQ(range(10, 20, 0x0008).valueOf(0x10000), 10);
    EXPECT_EQ(range(10, 20, 0x0008).valueOf(0), 20);
    EXPECT_EQ(range(10, 20).valueOf(0x8000), 15);
    EXPECT_EQ(range(0, 255).valueOf(0x8000), 128);  // rounded half up
    EXPECT_EQ(range(0, 255).valueOf(0x20000), 255); // clamped to the range
    EXPECT_EQ(ParamRange::valueOf(100, 200, true, 0x4000), 175);
    EXPECT_EQ(range(0, 510).levelOf(0x8000), 127);
    EXPECT_EQ(range(10, 20, 0x0008).levelOf(0x10000), 255);
    EXPECT_EQ(range(10, 20, 0x0008).levelOf(0), 0);
    EXPECT_EQ(range(5, 5).levelOf(0x8000), 0);

    Parameter::RangeMap map;
    map[0] = {range(0, 100, 1), range(0, 255, 2)};
    map[3] = {};
    EXPECT_EQ(Parameter::valueOfFraction(map, 0, 0x10000), 255);
    EXPECT_EQ(Parameter::valueOfFraction(map, 3, 0x10000), 0);
    EXPECT_EQ(Parameter::valueOfFraction(map, 9, 0x10000), 0);
    EXPECT_EQ(Parameter::levelOfFraction(map, 0, 0x10000), 255);
    EXPECT_EQ(Parameter::levelOfFraction(map, 9, 0x10000), 0);
}

TEST(ParameterTest, RangeLookups)
{
    const Parameter p = withRanges({range(0, 9), range(21, 29), range(40, 49)});
    EXPECT_EQ(p.rangeContaining(25), &p.ranges[1]);
    EXPECT_EQ(p.rangeContaining(15), nullptr);
    EXPECT_EQ(p.rangeIndexFor(45, false), 2);
    EXPECT_EQ(p.rangeIndexFor(15, false), -1);
    EXPECT_EQ(p.rangeIndexFor(15, true), 0); // equal distances: the first
    EXPECT_EQ(p.rangeIndexFor(16, true), 1);
    EXPECT_EQ(p.rangeIndexFor(200, true), 2);
    EXPECT_EQ(Parameter().rangeIndexFor(5, true), -1);
}

TEST(ParameterTest, NameableRangesLeaveOutModesMarkersAndRandomSpeeds)
{
    Parameter p;
    p.ranges = {ParamRange(0, 9, QStringLiteral("red")),
                ParamRange(10, 19, QStringLiteral("spin> slow")),
                ParamRange(20, 29, QStringLiteral("fast rnd")),
                ParamRange(30, 39, QStringLiteral("open")),
                ParamRange(40, 49, QStringLiteral("blue*"), ParamRange::NameMarker),
                ParamRange(50, 59, QStringLiteral("slow rnd")),
                ParamRange(60, 69, QStringLiteral("med rnd")),
                ParamRange(70, 79, QStringLiteral("green"))};
    EXPECT_EQ(p.nameableRanges(true), (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(p.nameableRanges(false), (std::vector<int>{0, 7}));
    EXPECT_EQ(p.ranges[4].displayName(), QStringLiteral("blue"));
    EXPECT_EQ(p.ranges[0].displayName(), QStringLiteral("red"));
}

TEST(ParameterTest, ValidateRules)
{
    Parameter good;
    good.type = Parameter::Htp8Bit;
    good.patchOffset = 0;
    good.ranges = {range(0, 255, 2)};
    QString message;
    EXPECT_TRUE(good.validate(0, &message));

    Parameter unsetType = good;
    unsetType.type = Parameter::Unset;
    EXPECT_TRUE(unsetType.validate(0, &message));

    struct Case
    {
        std::function<void(Parameter&)> change;
        quint32 function;
        const char* message;
    };
    const Case cases[] = {
        {[](Parameter& p) { p.type = 4; }, 0, "Invalid parameter type"},
        {[](Parameter&) {}, 0xFFFF, "Invalid parameter function"},
        {[](Parameter& p) { p.patchOffset = 0xFFFF; }, 0, "Invalid patch offset"},
        {[](Parameter& p) { p.ranges.clear(); }, 0, "No paramranges specified"},
    };
    for (const Case& c : cases) {
        Parameter p = good;
        c.change(p);
        EXPECT_FALSE(p.validate(c.function, &message));
        EXPECT_EQ(message, QLatin1String(c.message));
    }
    Parameter virtualOne = good;
    virtualOne.patchOffset = 0xFFFF;
    virtualOne.isVirtual = true;
    EXPECT_TRUE(virtualOne.validate(0, nullptr));
}

TEST(ParameterTest, DefaultsAndClear)
{
    Parameter p;
    EXPECT_EQ(p.type, 0xFF);
    EXPECT_EQ(p.patchOffset, 0xFFFF);
    EXPECT_EQ(p.crossfade, 1);
    const ParamRange r;
    EXPECT_EQ(r.from, 0xFFFF);
    EXPECT_EQ(r.to, 0xFFFF);
    p.type = 2;
    p.ranges = {range(0, 1)};
    p.clear();
    EXPECT_EQ(p, Parameter());
}

TEST(ParameterTest, StreamFormByteForByte)
{
    Parameter p;
    p.type = Parameter::Ltp16Bit;
    p.patchOffset = 3;
    p.defaultValue = 0x1234;
    p.highlightValue = 0xFFFF;
    p.crossfade = Parameter::CrossfadeSnap;
    p.colourScaled = true;
    p.dimmerCurve = 5;
    p.ranges = {ParamRange(0, 0xFFFF, QStringLiteral("spin>"), 0x0022)};
    const QByteArray expected = Bytes()
                                    .tag(114)
                                    .u8(2)
                                    .u16(3)
                                    .u16(0x1234)
                                    .u16(0xFFFF)
                                    .u8(2)
                                    .boolean(false)
                                    .boolean(true)
                                    .u16(5)
                                    .block(6, 1)
                                    .tag(113)
                                    .u16(0)
                                    .u16(0xFFFF)
                                    .text(QStringLiteral("spin>"))
                                    .u16(0x0022)
                                    .tag(112)
                                    .u16(0x0004)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, p); }), expected);
    EXPECT_EQ(binaryRoundTrip(p), p);
}

TEST(ParameterTest, Version61ReadsOneMoreBool)
{
    const auto bytes = [](bool extra) {
        Bytes b;
        b.tag(114).u8(1).u16(4).u16(9).u16(255).u8(1).boolean(true).boolean(false);
        if (extra)
            b.boolean(true);
        b.u16(3).block(6, 0);
        return b.bytes();
    };
    for (quint16 version : {quint16(61), quint16(62)}) {
        Parameter p;
        EXPECT_TRUE(readBytes(bytes(version == 61), version,
                              [&](InStream& in) { Archive::readValue(in, p); }));
        EXPECT_EQ(p.patchOffset, 4);
        EXPECT_TRUE(p.isVirtual);
        EXPECT_FALSE(p.colourScaled);
        EXPECT_EQ(p.dimmerCurve, 3);
    }
}
