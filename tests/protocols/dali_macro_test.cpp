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
