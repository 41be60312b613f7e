#include "model_stream_support.h"

#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/patch_map_entry.h"
#include "model/well_known_function.h"

#include "zelkor_core/debug_print.h"

#include <cmath>
#include <string>
#include <vector>

using namespace ModelTest;

namespace {

// Group 0 channels 0-3, group 1 channels 4-5.
FixtureModelElement twoGroupElement()
{
    FixtureModelElement e;
    e.patchPoints = {PatchPointData(0, 4), PatchPointData(1, 2)};
    e.parameters[FunctionIntensity] = channel(Parameter::Htp16Bit, 0, 0x1234);
    e.parameters[FunctionCyan] = channel(Parameter::Ltp8Bit, 2, 0x80);
    e.parameters[FunctionPan] = channel(Parameter::Ltp8Bit, 4, 0x40);
    e.constants = {ConstChanInfo{3, 0x7F}};
    e.duplicates = {DuplicateChanInfo{5, 4}};
    return e;
}

struct StoredParam
{
    quint32 function;
    quint8 type;
    quint16 offset;
    quint16 defaults;
    quint16 highlight;
    bool isVirtual;
};

// A stored element definition in the layout of an archive version: one patch point of group 0
// with 4 channels, one constant (3, 0x7F), one duplicate (2 <- 0) where the version has them and
// the u16 values {1, 2, 3} where the version has them.
QByteArray elementBytes(quint16 version, const std::vector<StoredParam>& params, quint16 flags)
{
    Bytes b;
    b.tag(130).text(QStringLiteral("cell")).u16(2).u16(1).block(8, quint32(params.size()));
    for (const StoredParam& p : params) {
        b.u32(p.function)
            .tag(114)
            .u8(p.type)
            .u16(p.offset)
            .u16(p.defaults)
            .u16(p.highlight)
            .u8(1)
            .boolean(p.isVirtual)
            .boolean(false);
        if (version <= 61)
            b.boolean(false);
        b.u16(0).block(6, 1).tag(113).u16(0).u16(255).text(QString()).u16(2).tag(112).u16(0);
    }
    b.block(6, 1).tag(115).u16(3).u8(0x7F);
    if ((version >= 114 && version <= 119) || version >= 144)
        b.block(6, 1).tag(299).u16(2).u16(0);
    if (version >= 73 && version <= 167)
        b.block(6, 3).u16(1).u16(2).u16(3);
    b.block(7, 1).tag(116).u8(0);
    if (version <= 119)
        b.i16(-1);
    b.u16(4);
    b.u16(540).u16(10).u16(270).u16(5).boolean(true).u16(flags);
    if (version <= 61)
        b.u16(0xAAAA).u16(0xBBBB);
    return b.bytes();
}

FixtureModelElement readElement(const QByteArray& bytes, quint16 version,
                                const std::shared_ptr<LegacyStreamedData>& legacy = nullptr)
{
    FixtureModelElement e;
    EXPECT_TRUE(readBytes(
        bytes, version, [&](InStream& in) { Archive::readValue(in, e); }, legacy, 21))
        << version;
    return e;
}

} // namespace

TEST(FixtureModelElementTest, Defaults)
{
    const FixtureModelElement e;
    EXPECT_EQ(e.secondValue, 1);
    EXPECT_EQ(e.panRange, 360);
    EXPECT_EQ(e.tiltRange, 220);
    EXPECT_EQ(e.flags, 0);
    FixtureModelElement changed = twoGroupElement();
    changed.clear();
    EXPECT_EQ(changed, e);
}

TEST(FixtureModelElementTest, FootprintsAndChannelGroups)
{
    const FixtureModelElement e = twoGroupElement();
    EXPECT_EQ(e.footprint(-1, true), 6);
    EXPECT_EQ(e.footprint(-1, false), 5);
    EXPECT_EQ(e.footprint(0, false), 3);
    EXPECT_EQ(e.footprint(1, false), 2);
    EXPECT_EQ(e.footprint(7, true), 0);
    EXPECT_EQ(e.patchGroupOfChannel(0), 0);
    EXPECT_EQ(e.patchGroupOfChannel(3), 0);
    EXPECT_EQ(e.patchGroupOfChannel(4), 1);
    EXPECT_EQ(e.patchGroupOfChannel(6), 256);
}

TEST(FixtureModelElementTest, PatchGroupChannelsLessDuplicates)
{
    // Four channels of group 0 then two of group 1; channels 1 and 5 duplicate others.
    FixtureModelElement e;
    e.patchPoints = {PatchPointData(0, 4), PatchPointData(1, 2)};
    for (const std::uint16_t destination : {1, 5}) {
        DuplicateChanInfo duplicate;
        duplicate.destination = destination;
        e.duplicates.push_back(duplicate);
    }
    struct Case
    {
        int group;
        bool all;
        std::uint32_t channels;
    } const cases[] = {{0, true, 4},  {0, false, 3},  {1, true, 2}, {1, false, 1},
                       {-1, true, 6}, {-1, false, 4}, {2, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(e.patchGroupChannels(c.group, c.all), c.channels) << c.group << c.all;
    FixtureModel model;
    model.setElements({e, e});
    EXPECT_EQ(model.patchGroupChannels(0, false), 6u);
    EXPECT_EQ(model.patchGroupChannels(-1, true), 12u);
}

TEST(FixtureModelElementTest, HighlightBytes)
{
    const FixtureModelElement e = twoGroupElement();
    std::uint8_t buffer[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(e.highlightBytes(0, buffer, 4), 4);
    EXPECT_EQ(buffer[0], 0x34); // 16-bit: low byte first
    EXPECT_EQ(buffer[1], 0x12);
    EXPECT_EQ(buffer[2], 0x80);
    EXPECT_EQ(buffer[3], 0x7F);
    EXPECT_EQ(buffer[4], 0xEE);

    std::uint8_t second[2] = {0, 0};
    EXPECT_EQ(e.highlightBytes(1, second, 2), 2);
    EXPECT_EQ(second[0], 0x40);
    EXPECT_EQ(second[1], 0x40); // duplicate of channel 4

    std::uint8_t one[1] = {0xEE};
    EXPECT_EQ(e.highlightBytes(0, one, 1), 4);
    EXPECT_EQ(one[0], 0xEE); // the 16-bit value does not fit and is skipped

    FixtureModelElement unchecked = e;
    unchecked.flags |= FixtureModelElement::Unchecked;
    EXPECT_EQ(unchecked.highlightBytes(0, buffer, 6), 0);
    EXPECT_EQ(e.highlightBytes(9, buffer, 6), 0);
}

TEST(FixtureModelElementTest, FunctionMaskAndBytes)
{
    FixtureModelElement e = twoGroupElement();
    e.parameters[0x1FF] = channel(0, 1, 0);
    boost::dynamic_bitset<std::uint64_t> mask(16);
    e.functionMask(mask);
    EXPECT_TRUE(mask.test(0));
    EXPECT_TRUE(mask.test(1));
    EXPECT_TRUE(mask.test(8));
    EXPECT_TRUE(mask.test(0x1FF));
    EXPECT_EQ(mask.count(), 4u);
    EXPECT_EQ(e.functionBytes(), (std::vector<std::uint8_t>{0, 1, 8, 0xFF}));
}

TEST(FixtureModelElementTest, IntensityTests)
{
    FixtureModelElement e;
    EXPECT_FALSE(e.hasColourMixedIntensity());
    e.parameters[FunctionCyan] = channel(0, 0, 0);
    EXPECT_FALSE(e.hasVirtualLowestIntensity());
    e.parameters[FunctionIntensity] = channel(1, 1, 255);
    e.flags = FixtureModelElement::ColourMixing;
    EXPECT_FALSE(e.hasColourMixedIntensity()); // real Intensity: flag 0x0004 decides
    e.flags = FixtureModelElement::AddedVirtualParameter;
    EXPECT_TRUE(e.hasColourMixedIntensity());
    e.parameters[FunctionIntensity].isVirtual = true;
    EXPECT_TRUE(e.hasVirtualLowestIntensity());
    EXPECT_FALSE(e.hasColourMixedIntensity());
    e.flags = FixtureModelElement::HueTables;
    EXPECT_TRUE(e.hasColourMixedIntensity());
}

TEST(FixtureModelElementTest, PanAndTiltAngles)
{
    FixtureModelElement e;
    e.panRange = 541;
    e.panOffset = 10;
    e.tiltRange = 271;
    e.tiltOffset = 5;
    EXPECT_DOUBLE_EQ(e.panAngle(0), 270 + 10);
    EXPECT_DOUBLE_EQ(e.panAngle(6553500), -541 + 270 + 10);
    EXPECT_DOUBLE_EQ(e.panAngle(3276750), -270.5 + 280);
    EXPECT_DOUBLE_EQ(e.tiltAngle(6553500), 271 + 5 - 135);
    EXPECT_DOUBLE_EQ(e.tiltAngle(0), 5 - 135);
    e.mirror = true;
    EXPECT_DOUBLE_EQ(e.tiltAngle(6553500), -(271 + 5 - 135));
}

TEST(FixtureModelElementTest, AddVirtualParameter)
{
    FixtureModelElement e;
    e.parameters[FunctionCyan] = channel(0, 0, 0);
    e.parameters[FunctionYellow] = channel(0, 1, 0);
    e.parameters[FunctionPan] = channel(0, 2, 0);
    ASSERT_TRUE(e.addVirtualParameter(FunctionIntensity, Parameter::Htp16Bit));
    const Parameter& added = e.parameters.at(FunctionIntensity);
    EXPECT_TRUE(added.isVirtual);
    EXPECT_EQ(added.patchOffset, 0xFFFF);
    EXPECT_EQ(added.highlightValue, 0xFFFF);
    ASSERT_EQ(added.ranges.size(), 1u);
    EXPECT_EQ(added.ranges[0], ParamRange(0, 0xFFFF, QString(), 2));
    EXPECT_TRUE(e.parameters.at(FunctionCyan).colourScaled);
    EXPECT_TRUE(e.parameters.at(FunctionYellow).colourScaled);
    EXPECT_FALSE(e.parameters.at(FunctionPan).colourScaled);
    EXPECT_EQ(e.flags, 0);

    ASSERT_TRUE(e.addVirtualParameter(FunctionMagenta, Parameter::Ltp8Bit));
    EXPECT_EQ(e.parameters.at(FunctionMagenta).highlightValue, 255);
    EXPECT_EQ(e.flags, FixtureModelElement::AddedVirtualParameter);

    // A function the element already has keeps its own parameter.
    const Parameter pan = e.parameters.at(FunctionPan);
    ASSERT_TRUE(e.addVirtualParameter(FunctionPan, Parameter::Ltp16Bit));
    EXPECT_EQ(e.parameters.at(FunctionPan), pan);

    // Only a virtual Cyan, Magenta or Yellow marks the element; other functions take their
    // default value and leave the flags alone.
    FixtureModelElement plain;
    plain.parameters[FunctionPan] = channel(0, 0, 0);
    ASSERT_TRUE(plain.addVirtualParameter(FunctionColourTemperature, Parameter::Ltp16Bit, 0x8000));
    EXPECT_EQ(plain.parameters.at(FunctionColourTemperature).defaultValue, 0x8000);
    EXPECT_EQ(plain.parameters.at(FunctionColourTemperature).highlightValue, 0xFFFF);
    ASSERT_TRUE(plain.addVirtualParameter(FunctionTilt, Parameter::Ltp8Bit));
    EXPECT_EQ(plain.flags, 0);

    QString message;
    const FixtureModelElement before = e;
    EXPECT_FALSE(e.addVirtualParameter(0xFFFF, Parameter::Ltp8Bit, 0, {}, &message));
    EXPECT_EQ(message, QStringLiteral("Invalid parameter function"));
    EXPECT_EQ(e, before);
}

TEST(FixtureModelElementTest, RemapFunctionsDropsUnmapped)
{
    FixtureModelElement e = twoGroupElement();
    e.remapFunctions({{FunctionIntensity, 40}, {FunctionPan, 41}});
    EXPECT_EQ(e.parameters.size(), 2u);
    EXPECT_EQ(e.parameters.at(40).highlightValue, 0x1234);
    EXPECT_EQ(e.parameters.at(41).patchOffset, 4);
}

TEST(FixtureModelElementTest, CurrentFormByteForByteAndRoundTrip)
{
    FixtureModelElement e = twoGroupElement();
    e.name = QStringLiteral("head");
    e.index = 3;
    e.mirror = true;
    e.flags = 0x0421;
    e.parameters = {{FunctionPan, channel(Parameter::Ltp8Bit, 4, 0x40)}};
    const QByteArray expected = Bytes()
                                    .tag(130)
                                    .text(QStringLiteral("head"))
                                    .u16(3)
                                    .u16(1)
                                    .block(8, 1)
                                    .u32(8)
                                    .tag(114)
                                    .u8(0)
                                    .u16(4)
                                    .u16(0)
                                    .u16(0x40)
                                    .u8(1)
                                    .boolean(false)
                                    .boolean(false)
                                    .u16(0)
                                    .block(6, 1)
                                    .tag(113)
                                    .u16(0)
                                    .u16(255)
                                    .text(QString())
                                    .u16(2)
                                    .tag(112)
                                    .u16(0)
                                    .block(6, 1)
                                    .tag(115)
                                    .u16(3)
                                    .u8(0x7F)
                                    .block(6, 1)
                                    .tag(299)
                                    .u16(5)
                                    .u16(4)
                                    .block(7, 2)
                                    .tag(116)
                                    .u8(0)
                                    .u16(4)
                                    .tag(116)
                                    .u8(1)
                                    .u16(2)
                                    .u16(360)
                                    .u16(0)
                                    .u16(220)
                                    .u16(0)
                                    .boolean(true)
                                    .u16(0x0421)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, e); }), expected);
    EXPECT_EQ(binaryRoundTrip(e), e);
}

TEST(FixtureModelElementTest, OldVersionLayouts)
{
    struct Case
    {
        quint16 version;
        bool duplicates;
        bool legacyValues;
    };
    const Case cases[] = {{61, false, false}, {62, false, false}, {72, false, false},
                          {73, false, true},  {113, false, true}, {114, true, true},
                          {119, true, true},  {120, false, true}, {130, false, true},
                          {143, false, true}, {144, true, true},  {150, true, true},
                          {167, true, true},  {168, true, false}, {738, true, false}};
    const std::vector<StoredParam> params = {{FunctionPan, 0, 1, 9, 9, false}};
    for (const Case& c : cases) {
        auto legacy = std::make_shared<LegacyStreamedData>();
        const FixtureModelElement e =
            readElement(elementBytes(c.version, params, 0), c.version, legacy);
        EXPECT_EQ(e.name, QStringLiteral("cell")) << c.version;
        EXPECT_EQ(e.index, 2);
        EXPECT_EQ(e.duplicates.size(), c.duplicates ? 1u : 0u) << c.version;
        EXPECT_EQ(e.patchPoints, (std::vector<PatchPointData>{PatchPointData(0, 4)}));
        EXPECT_EQ(e.constants, (std::vector<ConstChanInfo>{ConstChanInfo{3, 0x7F}}));
        EXPECT_EQ(e.panRange, 540);
        EXPECT_EQ(e.tiltOffset, 5);
        EXPECT_TRUE(e.mirror);
        EXPECT_EQ(legacy->elementDefinitionValues.count(21), c.legacyValues ? 1u : 0u) << c.version;
        if (c.legacyValues)
            EXPECT_EQ(legacy->elementDefinitionValues.at(21),
                      (std::vector<std::uint16_t>{1, 2, 3}));
        // Without a collector the legacy values are read and dropped, and the stream stays aligned.
        readElement(elementBytes(c.version, params, 0), c.version, nullptr);
    }
}

TEST(FixtureModelElementTest, OldHueAndWhiteLayoutsConvert)
{
    const std::vector<StoredParam> three = {
        {23, 0, 0, 1, 0, false}, {24, 0, 1, 2, 0, false}, {25, 0, 2, 3, 0, false}};
    const FixtureModelElement hsb = readElement(elementBytes(35, three, 0x0200), 35);
    EXPECT_EQ(hsb.parameters.count(23) + hsb.parameters.count(24), 0u);
    EXPECT_EQ(hsb.parameters.at(FunctionHue).defaultValue, 1);
    EXPECT_EQ(hsb.parameters.at(FunctionSaturation).defaultValue, 2);
    EXPECT_EQ(hsb.parameters.at(FunctionBrightness).defaultValue, 3);
    EXPECT_EQ(hsb.parameters.at(FunctionBrightness).highlightValue, 0xFF); // version <= 255

    const FixtureModelElement kept = readElement(elementBytes(36, three, 0x0200), 36);
    EXPECT_EQ(kept.parameters.at(23).defaultValue, 1);

    const std::vector<StoredParam> warm = {{23, 0, 0, 7, 0, false}};
    const FixtureModelElement swapped = readElement(elementBytes(35, warm, 0x0020), 35);
    EXPECT_EQ(swapped.parameters.at(FunctionCoolWhite).defaultValue, 7);
    EXPECT_EQ(swapped.parameters.at(FunctionWarmWhite), [] {
        Parameter created;
        created.highlightValue = 0xFF; // full scale: a white of a tunable-white element
        return created;
    }());
    const FixtureModelElement subtractive = readElement(elementBytes(35, warm, 0x0060), 35);
    EXPECT_EQ(subtractive.flags, 0x0020);
    EXPECT_EQ(subtractive.parameters.at(23).defaultValue, 7);
}

TEST(FixtureModelElementTest, OldHighlightsAndHueTableColours)
{
    const std::vector<StoredParam> params = {{FunctionIntensity, 3, 0, 0, 0, false},
                                             {FunctionCyan, 0, 2, 17, 0, false},
                                             {FunctionWhite, 2, 3, 4, 0, false},
                                             {FunctionCoolWhite, 0, 5, 6, 0, false},
                                             {FunctionBrightness, 0, 0xFFFF, 0, 0, true}};
    const FixtureModelElement white = readElement(elementBytes(255, params, 0x0020), 255);
    EXPECT_EQ(white.parameters.at(FunctionIntensity).highlightValue, 0xFFFF);
    EXPECT_EQ(white.parameters.at(FunctionCyan).highlightValue, 17);
    EXPECT_EQ(white.parameters.at(FunctionWhite).highlightValue, 0xFFFF);
    EXPECT_EQ(white.parameters.at(FunctionCoolWhite).highlightValue, 0xFF);
    EXPECT_EQ(white.parameters.at(FunctionBrightness).highlightValue, 0); // virtual
    const FixtureModelElement plain = readElement(elementBytes(255, params, 0), 255);
    EXPECT_EQ(plain.parameters.at(FunctionWhite).highlightValue, 4);
    const FixtureModelElement newer = readElement(elementBytes(256, params, 0), 256);
    EXPECT_EQ(newer.parameters.at(FunctionIntensity).highlightValue, 0);

    std::vector<StoredParam> colour = params;
    colour.push_back({FunctionAmber, 0, 6, 0, 0, false});
    const FixtureModelElement converted = readElement(elementBytes(269, colour, 0x1001), 269);
    EXPECT_EQ(converted.flags, 0x1004);
    EXPECT_EQ(converted.parameters.count(FunctionWhite), 0u);
    EXPECT_EQ(converted.parameters.count(FunctionAmber), 0u);
    EXPECT_FALSE(converted.parameters.at(FunctionCyan).colourScaled);
    const FixtureModelElement untouched = readElement(elementBytes(270, colour, 0x1001), 270);
    EXPECT_EQ(untouched.flags, 0x1001);
    EXPECT_EQ(untouched.parameters.count(FunctionAmber), 1u);
}

TEST(FixtureModelElementTest, PatchPointVersion119ReadsAnExtraValue)
{
    for (quint16 version : {quint16(119), quint16(120)}) {
        Bytes b;
        b.tag(116).u8(3);
        if (version == 119)
            b.i16(-5);
        b.u16(6);
        PatchPointData point;
        EXPECT_TRUE(
            readBytes(b.bytes(), version, [&](InStream& in) { Archive::readValue(in, point); }));
        EXPECT_EQ(point, PatchPointData(3, 6)) << version;
    }
}

namespace {

std::vector<std::string>& printed()
{
    static std::vector<std::string> texts;
    return texts;
}

void capturePrint(const char* text)
{
    printed().emplace_back(text);
}

} // namespace

// "None" (256) has no stored form; a writer that meets it reports the caller's fault and keeps
// the layout. Real groups are written as they are.
TEST(FixtureModelElementTest, GroupNoneReachingAWriterIsReported)
{
    printed().clear();
    const DebugPrintWriter previous = setDebugPrintWriter(&capturePrint);
    const QByteArray none = writeBytes([](OutStream& out) {
        Archive::writeValue(out, PatchPointData(PatchPointData::noGroup, 2));
        Archive::writeValue(out, PatchMapEntry());
    });
    const std::vector<std::string> reports = printed();
    printed().clear();
    const QByteArray real = writeBytes([](OutStream& out) {
        Archive::writeValue(out, PatchPointData(255, 2));
        Archive::writeValue(out, PatchMapEntry(255, 0));
    });
    setDebugPrintWriter(previous);
    EXPECT_EQ(none, Bytes().tag(116).u8(0).u16(2).tag(124).u8(0).u16(0xFFFF).bytes());
    ASSERT_EQ(reports.size(), 2u);
    for (const std::string& report : reports)
        EXPECT_EQ(report.rfind("Error Logic error: 'group > 255' is TRUE at line ", 0), 0u)
            << report;
    EXPECT_EQ(real, Bytes().tag(116).u8(255).u16(2).tag(124).u8(255).u16(0).bytes());
    EXPECT_TRUE(printed().empty());
}

TEST(FixtureModelElementTest, WrongTagAndShortStream)
{
    QByteArray bytes = elementBytes(738, {{FunctionPan, 0, 1, 9, 9, false}}, 0);
    QByteArray wrong = bytes;
    wrong[1] = char(131);
    FixtureModelElement e;
    const std::string mismatch =
        errorOf([&] { readBytes(wrong, 738, [&](InStream& in) { Archive::readValue(in, e); }); });
    EXPECT_EQ(mismatch, "Tag mismatch when trying to read opening tag FixtureModelElement");
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes.left(bytes.size() - 1), 738,
                            [&](InStream& in) { Archive::readValue(in, e); });
              }),
              "Error reading from file");
}
