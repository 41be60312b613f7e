// The stored DALI command: compact forms, accessors by kind, comparison and its stream form in
// every version.
#include "protocols/dali_macro.h"

#include "archive/stream_test_support.h"

#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <gtest/gtest.h>

using StreamTest::MemoryReader;
using StreamTest::written;

namespace {

DaliMacro readMacro(const char* hexBytes, quint16 version)
{
    MemoryReader reader(QByteArray::fromHex(hexBytes));
    reader.stream().version = version;
    DaliMacro macro;
    macro.read(reader.stream());
    EXPECT_FALSE(reader.stream().failed());
    return macro;
}

std::string macroBytes(const DaliMacro& macro)
{
    return StreamTest::hex(written([&](OutStream& out) { macro.write(out); }));
}

} // namespace

TEST(DaliMacroTest, ClearedRecord)
{
    const DaliMacro macro;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(macro.bytes().data()), 13).toHex(),
              QByteArray("ffffffff00ff00000000000000"));
    EXPECT_EQ(macro.kind(), DaliMacro::NoCommand);
    EXPECT_EQ(macro.level(), 0);
    // Five header bytes only for a kind beyond the table.
    EXPECT_EQ(macroBytes(macro), "ffffffff00");
}

TEST(DaliMacroTest, PackedCommandWord)
{
    // Interface 3, kind 1, timing 5 (bit 11 set), address 0x45, operand 7.
    const DaliMacro timed = DaliMacro::fromPacked32(0x07455903u);
    EXPECT_EQ(timed.interface(), 3);
    EXPECT_EQ(timed.kind(), DaliMacro::RecallScene);
    EXPECT_EQ(timed.timing(), 5);
    EXPECT_EQ(timed.address(), 0x45);
    EXPECT_EQ(timed.curve(), 0);
    EXPECT_EQ(timed.operand(), 7);
    EXPECT_EQ(DaliMacro::fromPacked32(0x07455103u).timing(), 255);
}

TEST(DaliMacroTest, PackedColourForms)
{
    // 64-bit word, kind 7, form 0: level bits 36-43, y 44-51, x 52-59.
    const DaliMacro xy = DaliMacro::fromPacked64((quint64(0x12) << 52) | (quint64(0x34) << 44) |
                                                 (quint64(0x56) << 36) | 0x0000C702u);
    EXPECT_EQ(xy.kind(), DaliMacro::SetXyColour);
    EXPECT_EQ(xy.interface(), 2);
    EXPECT_EQ(xy.address(), 0x00);
    EXPECT_EQ(xy.x(), 0x12 * 255 + 127);
    EXPECT_EQ(xy.y(), 0x34 * 255 + 127);
    EXPECT_EQ(xy.level(), 0x56);
    // Form 1: a colour temperature.
    const DaliMacro warm = DaliMacro::fromPacked64((quint64(0x80) << 44) | (quint64(0xC8) << 36) |
                                                   (quint64(1) << 32) | 0x00000700u);
    EXPECT_EQ(warm.kind(), DaliMacro::SetColourTemperature);
    EXPECT_EQ(warm.form(), 0);
    EXPECT_EQ(warm.level(), 0xC8);
    EXPECT_EQ(warm.temperature(), 0x80);
    // A plain level command keeps its operand.
    EXPECT_EQ(DaliMacro::fromPacked64((quint64(0x99) << 32) | 0x00010000u).operand(), 0x99);

    // The word with a 64-bit operand, form 2: the RGBWA colour.
    const quint64 operand = (quint64(1) << 44) | (quint64(2) << 36) | (quint64(3) << 28) |
                            (quint64(4) << 20) | (quint64(5) << 12) | (quint64(6) << 4) | 2;
    const DaliMacro rgbwa = DaliMacro::fromPacked(0x00000700u, operand);
    EXPECT_EQ(rgbwa.kind(), DaliMacro::SetRgbwaColour);
    EXPECT_EQ(rgbwa.red(), 1);
    EXPECT_EQ(rgbwa.green(), 2);
    EXPECT_EQ(rgbwa.blue(), 3);
    EXPECT_EQ(rgbwa.white(), 4);
    EXPECT_EQ(rgbwa.amber(), 5);
    EXPECT_EQ(rgbwa.level(), 6);
    const DaliMacro xyOperand =
        DaliMacro::fromPacked(0x00000700u, (quint64(9) << 20) | (quint64(8) << 12) | (7u << 4));
    EXPECT_EQ(xyOperand.x(), 9 * 255 + 127);
    EXPECT_EQ(xyOperand.y(), 8 * 255 + 127);
    EXPECT_EQ(xyOperand.level(), 7);
}

TEST(DaliMacroTest, AccessorsFollowTheKind)
{
    DaliMacro macro;
    macro.setKind(DaliMacro::DirectLevel);
    macro.setLevel(200);
    EXPECT_EQ(macro.operand(), 200);
    macro.setRed(9);
    EXPECT_EQ(macro.red(), 0);
    macro.setDaliScene(4);
    EXPECT_EQ(macro.kind(), DaliMacro::RecallScene);
    EXPECT_EQ(macro.level(), 0);
    macro.setColourTemperature(10, 0x12345678u, 1);
    EXPECT_EQ(macro.form(), 1);
    EXPECT_EQ(macro.temperature32(), 0x12345678u);
    macro.setXyColour(1000, 2000, 30, 4, 5, 6);
    EXPECT_EQ(macro.blue(), 6);
    macro.setX(7);
    EXPECT_EQ(macro.x(), 7);
}

TEST(DaliMacroTest, RgbwaFromRgb)
{
    DaliMacro macro;
    EXPECT_EQ(macro.setRgbwaFromRgb(200, 100, 50, 255, true), 100);
    EXPECT_EQ(macro.red(), 150);
    EXPECT_EQ(macro.green(), 50);
    EXPECT_EQ(macro.blue(), 0);
    EXPECT_EQ(macro.white(), 50);
    EXPECT_EQ(macro.amber(), 100);
    EXPECT_EQ(macro.level(), 255);
    macro.setRgbwaFromRgb(200, 100, 50, 9, false);
    EXPECT_EQ(macro.red(), 200);
}

TEST(DaliMacroTest, ComparesOnlyThePayloadTheKindUses)
{
    DaliMacro a, b;
    a.setKind(DaliMacro::DirectLevel);
    b.setKind(DaliMacro::DirectLevel);
    a.setLevel(5);
    b.setLevel(5);
    b.setColourTemperature(1, 2, 0);
    b.setKind(DaliMacro::DirectLevel);
    b.setLevel(5);
    EXPECT_EQ(a, b);
    b.setLevel(6);
    EXPECT_NE(a, b);
    DaliMacro c = a;
    c.setDaliTiming(3);
    EXPECT_NE(a, c);
}

TEST(DaliMacroTest, CurrentStreamFormByKind)
{
    DaliMacro level;
    level.setInterface(1);
    level.setAddress(0x45);
    level.setDaliTiming(4);
    level.setKind(DaliMacro::DirectLevel);
    level.setLevel(0x80);
    EXPECT_EQ(macroBytes(level), "010004450080");
    DaliMacro xy;
    xy.setXyColour(0x1234, 0x5678, 9, 1, 2, 3);
    EXPECT_EQ(macroBytes(xy).substr(10), "1234567809010203");
    DaliMacro warm;
    warm.setColourTemperature(7, 0x01020304u, 1);
    EXPECT_EQ(macroBytes(warm).substr(10), "070101020304");
    warm.setColourTemperature(7, 0x33, 0);
    EXPECT_EQ(macroBytes(warm).substr(10), "070033");
    DaliMacro rgbwa;
    rgbwa.setRgbwaColour(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(macroBytes(rgbwa).substr(10), "010203040506");
    for (const DaliMacro& macro : {level, xy, warm, rgbwa}) {
        const std::string bytes = macroBytes(macro);
        EXPECT_EQ(readMacro(bytes.c_str(), 738), macro);
    }
}

TEST(DaliMacroTest, OlderStreamForms)
{
    // Before 534 no curve; before 655 one byte per colour coordinate; before 260 no colours.
    const DaliMacro xy300 = readMacro("01070245"
                                      "0203"
                                      "09"
                                      "0a0b0c",
                                      300);
    EXPECT_EQ(xy300.x(), 2 * 255 + 127);
    EXPECT_EQ(xy300.y(), 3 * 255 + 127);
    EXPECT_EQ(xy300.level(), 9);
    EXPECT_EQ(xy300.green(), 0x0b);
    const DaliMacro xy259 = readMacro("01070245"
                                      "0203"
                                      "09",
                                      259);
    EXPECT_EQ(xy259.red(), 0);
    // Before 682 the temperature is one byte without a form.
    const DaliMacro warm = readMacro("0108ff45"
                                     "00"
                                     "07"
                                     "33",
                                     681);
    EXPECT_EQ(warm.form(), 0);
    EXPECT_EQ(warm.temperature(), 0x33);
    // Before 255 the compact pair.
    const DaliMacro old = readMacro("00455903"
                                    "0000000000000007",
                                    254);
    EXPECT_EQ(old, DaliMacro::fromPacked(0x00455903u, 7));
    EXPECT_EQ(old.operand(), 7);
}

TEST(DaliMacroTest, RegisteredAsValueRecord)
{
    std::unique_ptr<DaliMacro> made(static_cast<DaliMacro*>(Archive::Registry::create(403)));
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, DaliMacro());
}

namespace {

// A record of every kind with a distinct payload.
std::vector<DaliMacro> macrosOfEveryKind()
{
    std::vector<DaliMacro> macros;
    for (std::uint8_t kind = 0; kind <= 6; ++kind) {
        DaliMacro macro;
        macro.setInterface(2);
        macro.setAddress(0x83);
        macro.setDaliTiming(kind);
        macro.setCurve(1);
        macro.setKind(kind);
        macro.setOperand(std::uint8_t(0x10 + kind));
        macros.push_back(macro);
    }
    DaliMacro xy;
    xy.setXyColour(0xA1B2, 0xC3D4, 9, 1, 2, 3);
    DaliMacro warm;
    warm.setColourTemperature(7, 0x01020304u, 1);
    DaliMacro warmByte;
    warmByte.setColourTemperature(7, 0x44, 0);
    DaliMacro rgbwa;
    rgbwa.setRgbwaColour(1, 2, 3, 4, 5, 6);
    DaliMacro timingKind;
    timingKind.setKind(10);
    timingKind.setDaliTiming(15);
    macros.insert(macros.end(), {xy, warm, warmByte, rgbwa, timingKind, DaliMacro()});
    return macros;
}

DaliMacro presetTarget()
{
    DaliMacro target;
    target.setRgbwaColour(11, 22, 33, 44, 55, 66);
    target.setInterface(9);
    return target;
}

} // namespace

TEST(DaliMacroTest, EveryKindRoundTripsInsideItsTags)
{
    for (const DaliMacro& macro : macrosOfEveryKind()) {
        const QByteArray bytes = written([&](OutStream& out) { Archive::writeValue(out, macro); });
        MemoryReader reader(bytes);
        DaliMacro back = presetTarget();
        Archive::readValue(reader.stream(), back);
        EXPECT_EQ(back, macro) << StreamTest::hex(bytes);
        EXPECT_EQ(back.bytes(), macro.bytes()) << StreamTest::hex(bytes);
    }
}

TEST(DaliMacroTest, XyColourInEveryLayout)
{
    const struct
    {
        quint16 version;
        const char* hex;
        int x, y, red, curve;
    } cases[] = {
        // 255: bytes for x and y, no colours, no curve.
        {255, "0207044502030a", 2 * 255 + 127, 3 * 255 + 127, 0, 0},
        // 260: colours follow the level.
        {260, "0207044502030a010203", 2 * 255 + 127, 3 * 255 + 127, 1, 0},
        // 534: the curve after the address.
        {534, "020704450102030a010203", 2 * 255 + 127, 3 * 255 + 127, 1, 1},
        // 655: 16-bit coordinates.
        {655, "0207044501a1b2c3d40a010203", 0xA1B2, 0xC3D4, 1, 1},
        {InStream::NoVersion, "0207044501a1b2c3d40a010203", 0xA1B2, 0xC3D4, 1, 1},
    };
    for (const auto& c : cases) {
        const DaliMacro macro = readMacro(c.hex, c.version);
        EXPECT_EQ(macro.kind(), DaliMacro::SetXyColour) << c.version;
        EXPECT_EQ(macro.interface(), 2) << c.version;
        EXPECT_EQ(macro.timing(), 4) << c.version;
        EXPECT_EQ(macro.address(), 0x45) << c.version;
        EXPECT_EQ(macro.curve(), c.curve) << c.version;
        EXPECT_EQ(macro.x(), c.x) << c.version;
        EXPECT_EQ(macro.y(), c.y) << c.version;
        EXPECT_EQ(macro.level(), 10) << c.version;
        EXPECT_EQ(macro.red(), c.red) << c.version;
    }
}

TEST(DaliMacroTest, ColourTemperatureForms)
{
    // From 682 the form decides what follows: a uint32, a byte or nothing.
    const DaliMacro wide = readMacro("0108ff450007010a0b0c0d", 682);
    EXPECT_EQ(wide.form(), 1);
    EXPECT_EQ(wide.temperature32(), 0x0a0b0c0du);
    const DaliMacro narrow = readMacro("0108ff45000700"
                                       "33",
                                       682);
    EXPECT_EQ(narrow.form(), 0);
    EXPECT_EQ(narrow.temperature(), 0x33);
    const DaliMacro other = readMacro("0108ff45000702", 682);
    EXPECT_EQ(other.form(), 2);
    EXPECT_EQ(macroBytes(other), "0108ff45000702");
}

TEST(DaliMacroTest, ShortStreamsAreRefusedWithoutChange)
{
    for (const DaliMacro& macro : macrosOfEveryKind()) {
        const std::string full = macroBytes(macro);
        for (std::size_t length = 0; length < full.size(); length += 2) {
            MemoryReader reader(
                QByteArray::fromHex(QByteArray::fromStdString(full.substr(0, length))));
            DaliMacro target = presetTarget();
            EXPECT_EQ(
                StreamTest::errorText<std::runtime_error>([&] { target.read(reader.stream()); }),
                "Error reading from file")
                << full << " cut to " << length / 2;
            EXPECT_EQ(target.bytes(), presetTarget().bytes()) << full;
        }
    }
    // The compact layout as well.
    MemoryReader reader(QByteArray::fromHex("00455903000000"));
    reader.stream().version = 254;
    DaliMacro target = presetTarget();
    EXPECT_THROW(target.read(reader.stream()), std::runtime_error);
    EXPECT_EQ(target.bytes(), presetTarget().bytes());
}

TEST(DaliMacroTest, TimingCodesBeyondTheTableAreRefused)
{
    for (int timing : {0, 15, 255}) {
        const QByteArray bytes =
            QByteArray::fromHex("0100") + char(timing) + QByteArray::fromHex("450080");
        MemoryReader reader(bytes);
        DaliMacro macro;
        macro.read(reader.stream());
        EXPECT_EQ(macro.timing(), timing);
    }
    for (int timing : {16, 100, 254}) {
        const QByteArray bytes =
            QByteArray::fromHex("0100") + char(timing) + QByteArray::fromHex("450080");
        MemoryReader reader(bytes);
        DaliMacro target = presetTarget();
        EXPECT_EQ(StreamTest::errorText<std::runtime_error>([&] { target.read(reader.stream()); }),
                  "Error reading from file")
            << timing;
        EXPECT_EQ(target.bytes(), presetTarget().bytes()) << timing;
    }
}

TEST(DaliMacroTest, KindsBeyondTheTableKeepOnlyTheirHeader)
{
    // Kind 200 reads five bytes; the byte after it belongs to the next value.
    MemoryReader reader(QByteArray::fromHex("03c80545"
                                            "00"
                                            "77"));
    DaliMacro macro;
    macro.read(reader.stream());
    EXPECT_EQ(macro.kind(), 200);
    EXPECT_EQ(macro.operand(), 255);
    quint8 next = 0;
    reader.stream() >> next;
    EXPECT_EQ(next, 0x77);
    EXPECT_EQ(macroBytes(macro), "03c8054500");
    // Such records compare by their header only.
    DaliMacro other = macro;
    other.setOperand(1);
    EXPECT_EQ(other, macro);
}

TEST(DaliMacroTest, ColourTemperatureComparesByForm)
{
    DaliMacro a, b;
    a.setColourTemperature(5, 0x10, 0);
    b.setColourTemperature(5, 0x10, 0);
    b.setTemperature32(0x77000010u);
    b.setTemperature(0x10);
    EXPECT_EQ(a, b);
    a.setTemperature32(0x11223344u);
    b.setTemperature32(0x11223344u);
    EXPECT_EQ(a, b);
    b.setTemperature32(0x11223345u);
    EXPECT_NE(a, b);
}
