#include "model/programming/lkel.h"

#include "../model_stream_support.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

Lkel lkelOfKind(std::uint8_t kind)
{
    Lkel lkel;
    lkel.setType(kind);
    return lkel;
}

Lkel readLkelAt(const QByteArray& bytes, quint16 version, bool* consumed = nullptr)
{
    Lkel lkel;
    const bool all = readBytes(bytes, version, [&](InStream& in) { Archive::readValue(in, lkel); });
    if (consumed)
        *consumed = all;
    return lkel;
}

// The common head of a stored element: id, parameter, source, kind, value, path, flags, mode.
QByteArray lkelHead(quint8 kind, quint16 value)
{
    Bytes bytes;
    bytes.tag(171).u16(0x0102).u8(7).u16(0x0ABC).u8(kind).u16(value).u8(3).u8(0x15).u8(0x0B);
    return bytes.bytes();
}

} // namespace

TEST(LkelTest, PackedIntoTwentyBytesAllZero)
{
    const Lkel lkel;
    EXPECT_EQ(sizeof(Lkel), 20u);
    EXPECT_EQ(lkel.elementWord(), 0u);
    EXPECT_EQ(lkel.effectWord(), 0u);
    EXPECT_EQ(lkel.getData(), 0u);
    EXPECT_EQ(lkel.fadeTimeCode(), 0);
    EXPECT_EQ(lkel.delayTimeCode(), 0);
}

TEST(LkelTest, FieldsSitInTheirBits)
{
    Lkel lkel;
    lkel.setElementId(0x1234);
    lkel.setSourceNumber(0xFABC);
    lkel.setXfadePath(0x1F);
    lkel.setParamIndex(0x56);
    lkel.setType(0x1A);
    lkel.setFxStyle(0x7);
    lkel.setValue(0xBEEF);
    EXPECT_EQ(lkel.elementWord(), 0xBEEF7A56FABC1234ull);
    EXPECT_EQ(lkel.getSourceNumber(), 0xABC);
    EXPECT_EQ(lkel.getType(), 0xA);

    lkel.setFxFlags(0x3F);
    lkel.setFxNshots(0x5);
    lkel.setFxMode(0x12);
    lkel.setTimeScale(0x3);
    lkel.setFxSizeLow(0xC);
    lkel.setFxPeriodMantissa(0xFED);
    EXPECT_EQ(lkel.effectWord(), 0xFEDC72BFu);

    lkel.clear();
    EXPECT_EQ(lkel.elementWord(), 0u);
    EXPECT_EQ(lkel.effectWord(), 0u);
}

TEST(LkelTest, ReferenceToAStaticScene)
{
    const Lkel lkel = Lkel::makeReference(42);
    EXPECT_EQ(lkel.getElementId(), 0xFFFF);
    EXPECT_EQ(lkel.getParamIndex(), 0xFF);
    EXPECT_EQ(lkel.getType(), LKEL_REFERENCE);
    EXPECT_EQ(lkel.getReferenceId(), 42);
    EXPECT_EQ(lkel.getSourceNumber(), 0);
    EXPECT_EQ(lkel.effectWord(), 0u);
    EXPECT_EQ(lkel.getData(), 0u);
}

TEST(LkelTest, FxTimingSharesOneScale)
{
    struct Case
    {
        std::uint8_t kind;
        std::int32_t period, offset, active;
        std::uint8_t scale;
        std::uint16_t periodMantissa, offsetMantissa, activeMantissa;
    };
    const Case cases[] = {
        {0, 5000, 0, 0, 1, 500, 0, 0},
        {0, 4095, 0, 0, 0, 4095, 0, 0},
        {0, 123456, 0, 0, 2, 1234, 0, 0},
        {0, 100, 50000, 7, 2, 1, 500, 0},
        {8, 100, 200, 40960, 2, 1, 2, 409},
        {5, 50000, 100, 7, 2, 500, 1, 7},
        {5, 100, 5000, 9000, 1, 10, 500, 9000 & 0xFFF},
        {6, 50000, 9000, 9000, 2, 500, 0, 0},
        {11, 4096, 0, 0, 1, 409, 0, 0},
        {12, 40960000, 0, 0, 5, 409, 0, 0},
    };
    for (const Case& c : cases) {
        Lkel lkel = lkelOfKind(c.kind);
        lkel.setFxSize(0x5A);
        lkel.setFxTiming(c.period, c.offset, c.active);
        EXPECT_EQ(lkel.getTimeScale(), c.scale) << c.period;
        EXPECT_EQ(lkel.fxPeriodMantissa(), c.periodMantissa & 0xFFF) << c.period;
        if (c.kind != 6 && c.kind != 11 && c.kind != 12) {
            EXPECT_EQ(lkel.fxOffsetMantissa(), c.offsetMantissa) << c.period;
            EXPECT_EQ(lkel.fxActiveMantissa(), c.activeMantissa) << c.period;
        }
        // The size and, for kinds that keep only the period, the data word stay.
        EXPECT_EQ(lkel.getFxSize(), 0x5A) << c.period;
    }
}

TEST(LkelTest, FxTimingOfPeriodOnlyKindsLeavesTheDataWord)
{
    Lkel text = lkelOfKind(LKEL_TEXT);
    text.setTextWords(0x1111, 0x2222);
    text.setFxTiming(5000, 4000, 3000);
    EXPECT_EQ(text.getData(), 0x22221111u);
    EXPECT_EQ(text.getFxPeriod(), 5000u);
    EXPECT_EQ(text.getFxActive(), 5000u);
    EXPECT_EQ(text.getFxOffset(), 0u);
}

TEST(LkelTest, ScaledAccessorsByKind)
{
    Lkel level = lkelOfKind(LKEL_LEVEL);
    level.setFxTiming(123456, 0, 0);
    EXPECT_EQ(level.getFxPeriod(), 123400u);
    level.setFxTiming(5000, 0, 0);
    EXPECT_EQ(level.getFxPeriod(), 5000u);

    Lkel sequence = lkelOfKind(LKEL_SEQUENCE_REF);
    sequence.setFxTiming(50000, 100, 7);
    EXPECT_EQ(sequence.getFxPeriod(), 50000u);
    EXPECT_EQ(sequence.getFxOffset(), 100u);
    EXPECT_EQ(sequence.getFxActive(), 7u);

    Lkel other = lkelOfKind(LKEL_TRANSPARENCY);
    other.setFxTiming(30000, 20000, 10000);
    EXPECT_EQ(other.getFxOffset(), 20000u);
    EXPECT_EQ(other.getFxActive(), 10000u);

    struct Case
    {
        std::uint8_t kind;
        std::uint8_t shots, style, mode, size;
    };
    // Stored: shots 5, style 0xC, mode 0x13, size low 0x9, data low byte 0x77.
    const Case cases[] = {
        {0, 5, 0xC, 0x13, 0x77}, {5, 5, 0xC, 0x13, 0x77}, {6, 0, 0, 0x13, 0x77},
        {9, 0, 0, 0, 0xC9},      {10, 0, 0, 0, 0xC9},     {12, 5, 0xC, 0x13, 0x77},
    };
    for (const Case& c : cases) {
        Lkel lkel = lkelOfKind(c.kind);
        lkel.setFxNshots(5);
        lkel.setFxStyle(0xC);
        lkel.setFxMode(0x13);
        lkel.setFxSizeLow(0x9);
        lkel.setData(0x12345677);
        EXPECT_EQ(lkel.getFxNshots(), c.shots) << int(c.kind);
        EXPECT_EQ(lkel.getFxStyle(), c.style) << int(c.kind);
        EXPECT_EQ(lkel.getFxMode(), c.mode) << int(c.kind);
        EXPECT_EQ(lkel.getFxSize(), c.size) << int(c.kind);
    }

    Lkel text = lkelOfKind(LKEL_TEXT_TRANSPARENCY);
    text.setFxSize(0xAB);
    EXPECT_EQ(text.fxStyleBits(), 0xA);
    EXPECT_EQ(text.getFxSizeLow(), 0xB);
    EXPECT_EQ(text.getData(), 0u);
}

TEST(LkelTest, TimesAreCompactCodes)
{
    Lkel lkel;
    lkel.setFadeTime(10005);
    lkel.setDelayTime(200);
    EXPECT_EQ(lkel.fadeTimeCode(), 0x20B5);
    EXPECT_EQ(lkel.getFadeTime(), 10000);
    EXPECT_EQ(lkel.delayTimeCode(), 200);
    EXPECT_EQ(lkel.getDelayTime(), 200);
}

TEST(LkelTest, StoredLayoutByKind)
{
    Lkel level;
    level.setElementId(0x0102);
    level.setParamIndex(7);
    level.setSourceNumber(0x0ABC);
    level.setType(LKEL_LEVEL);
    level.setValue(0x8000);
    level.setXfadePath(3);
    level.setFxFlags(0x15);
    level.setFxMode(0x0B);
    level.setFxSize(0x44);
    level.setFxPeriodMantissa(0x0123);
    level.setFxOffsetMantissa(0x0456);
    level.setFxActiveMantissa(0x0789);
    level.setTimeScale(2);
    level.setFxNshots(6);
    level.setFxStyle(0xE);
    level.setFxSizeLow(0xD);
    level.setFadeTimeCode(0x1111);
    level.setDelayTimeCode(0x2222);
    const QByteArray expected = Bytes()
                                    .raw(lkelHead(0, 0x8000))
                                    .u8(0x44)
                                    .u16(0x0123)
                                    .u16(0x0456)
                                    .u16(0x0789)
                                    .u8(2)
                                    .u8(6)
                                    .u8(0xE)
                                    .u8(0xD)
                                    .u16(0x1111)
                                    .u16(0x2222)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, level); }).toHex(),
              expected.toHex());
    bool consumed = false;
    EXPECT_EQ(readLkelAt(expected, 738, &consumed), level);
    EXPECT_TRUE(consumed);

    struct Case
    {
        std::uint8_t kind;
        QByteArray middle;
    };
    const Case cases[] = {
        {LKEL_TEXT, Bytes().u16(0x0123).u16(0xAAAA).u16(0xBBBB).bytes()},
        {LKEL_LIVE_VIDEO, Bytes().u16(0x0123).u16(0xAAAA).u16(0xBBBB).bytes()},
        {LKEL_FLICKER, Bytes().u16(0x0123).u8(0xAA).u8(0xAA).u8(0xBB).u8(0xBB).bytes()},
        {LKEL_VIDEO, Bytes().u16(0x0123).u32(0xBBBBAAAAu).bytes()},
    };
    for (const Case& c : cases) {
        Lkel lkel = lkelOfKind(c.kind);
        lkel.setFxPeriodMantissa(0x0123);
        lkel.setData(0xBBBBAAAAu);
        const QByteArray bytes =
            writeBytes([&](OutStream& out) { Archive::writeValue(out, lkel); });
        const QByteArray want = Bytes()
                                    .tag(171)
                                    .u16(0)
                                    .u8(0)
                                    .u16(0)
                                    .u8(c.kind)
                                    .u16(0)
                                    .u8(0)
                                    .u8(0)
                                    .u8(0)
                                    .raw(c.middle)
                                    .u8(0)
                                    .u8(0)
                                    .u8(0)
                                    .u8(0)
                                    .u16(0)
                                    .u16(0)
                                    .bytes();
        EXPECT_EQ(bytes.toHex(), want.toHex()) << int(c.kind);
        EXPECT_EQ(readLkelAt(bytes, 738), lkel) << int(c.kind);
    }
}

TEST(LkelTest, Version56FlickerUnpacksItsValue)
{
    Bytes stored;
    stored.raw(lkelHead(LKEL_FLICKER, 0xABCD));
    stored.u16(0x0100).u8(1).u8(2).u8(3).u8(4).u8(1).u8(2).u8(3).u16(10).u16(20);
    bool consumed = false;
    const Lkel lkel = readLkelAt(stored.bytes(), 56, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(lkel.fxStyleBits(), 0xD);
    EXPECT_EQ(lkel.fxNshotsBits(), 4);
    EXPECT_EQ(lkel.fxModeBits(), 0x17);
    EXPECT_EQ(lkel.getFxSizeLow(), 0xA);
    EXPECT_EQ(lkel.getValue(), 255);
    EXPECT_EQ(lkel.getFxFlags(), 0x15);
    EXPECT_EQ(lkel.getTimeScale(), 1);
    EXPECT_EQ(lkel.getFlickerByte(3), 4);
    EXPECT_EQ(lkel.fadeTimeCode(), 10);

    // Version 62 also lacks the byte; 57 and 63 have it.
    EXPECT_TRUE((readLkelAt(stored.bytes(), 62, &consumed), consumed));
    Bytes withLow;
    withLow.raw(lkelHead(LKEL_FLICKER, 0xABCD));
    withLow.u16(0x0100).u8(1).u8(2).u8(3).u8(4).u8(1).u8(2).u8(3).u8(9).u16(10).u16(20);
    for (quint16 version : {57, 63}) {
        const Lkel kept = readLkelAt(withLow.bytes(), version, &consumed);
        EXPECT_TRUE(consumed);
        EXPECT_EQ(kept.valueBits(), 0xABCD);
        EXPECT_EQ(kept.getFxSizeLow(), 9);
    }
}

TEST(LkelTest, OldPixelMatrixElementsSwapDelayAndSize)
{
    Bytes stored;
    stored.raw(lkelHead(LKEL_PIXEL_MATRIX, 1));
    stored.u8(9).u16(0).u16(0).u16(0).u8(0).u8(0).u8(0).u8(0).u16(100).u16(300);
    for (quint16 version : {145, 150}) {
        const Lkel lkel = readLkelAt(stored.bytes(), version);
        EXPECT_EQ(lkel.getFxSize(), 255) << version;
        EXPECT_EQ(lkel.delayTimeCode(), 9) << version;
        EXPECT_EQ(lkel.fadeTimeCode(), 100) << version;
    }
    for (quint16 version : {146, 151}) {
        const Lkel lkel = readLkelAt(stored.bytes(), version);
        EXPECT_EQ(lkel.getFxSize(), 9) << version;
        EXPECT_EQ(lkel.delayTimeCode(), 300) << version;
    }
}

TEST(LkelTest, OldTextElementsRepackStyleAndShots)
{
    // Stored: time scale 3, shots 6, style 0xD.
    Bytes stored;
    stored.raw(lkelHead(LKEL_TEXT, 1));
    stored.u16(0x10).u16(0).u16(0).u8(3).u8(6).u8(0xD).u8(2).u16(0).u16(0);
    for (quint16 version : {388, 400, 403}) {
        const Lkel lkel = readLkelAt(stored.bytes(), version);
        EXPECT_EQ(lkel.fxNshotsBits(), 0xD & 7) << version;
        EXPECT_EQ(lkel.fxStyleBits(), 6 | 8) << version;
        EXPECT_EQ(lkel.getTimeScale(), 0) << version;
        EXPECT_EQ(lkel.getFxSizeLow(), 2) << version;
    }
    for (quint16 version : {389, 399, 404}) {
        const Lkel lkel = readLkelAt(stored.bytes(), version);
        EXPECT_EQ(lkel.fxNshotsBits(), 6) << version;
        EXPECT_EQ(lkel.fxStyleBits(), 0xD) << version;
        EXPECT_EQ(lkel.getTimeScale(), 3) << version;
    }
    // A level element of an old version keeps its fields.
    Bytes plain;
    plain.raw(lkelHead(LKEL_LEVEL, 1));
    plain.u8(0).u16(0).u16(0).u16(0).u8(3).u8(6).u8(0xD).u8(2).u16(0).u16(0);
    const Lkel lkel = readLkelAt(plain.bytes(), 388);
    EXPECT_EQ(lkel.fxNshotsBits(), 6);
    EXPECT_EQ(lkel.getTimeScale(), 3);
}

TEST(LkelDeathTest, ReferenceAccessorsCheckTheKind)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Lkel level = lkelOfKind(LKEL_LEVEL);
    EXPECT_DEATH(level.getReferenceId(),
                 "Error Assert: 'getType\\(\\) == LKEL_REFERENCE' is FALSE at line 27 in file "
                 "programming/lkel");
    EXPECT_DEATH(level.getFrameArrayId(),
                 "Assert: 'getType\\(\\) == LKEL_FRAME_REF' is FALSE at line 35");
    EXPECT_DEATH(level.getSequenceIndex(),
                 "Assert: 'getType\\(\\) == LKEL_SEQUENCE_REF \\|\\| getType\\(\\) == "
                 "LKEL_FLICKER_COLOUR' is FALSE at line 43");
    for (std::uint8_t kind :
         {LKEL_REFERENCE, LKEL_FRAME_REF, LKEL_SEQUENCE_REF, LKEL_FLICKER_COLOUR}) {
        const Lkel reference = lkelOfKind(kind);
        EXPECT_DEATH(
            reference.getValue(),
            "Trap: 'getType\\(\\) == LKEL_REFERENCE \\|\\| getType\\(\\) == "
            "LKEL_FRAME_REF \\|\\| getType\\(\\) == LKEL_SEQUENCE_REF \\|\\| getType\\(\\) "
            "== LKEL_FLICKER_COLOUR' is TRUE at line 19 in file programming/lkel");
    }
    Lkel frame = lkelOfKind(LKEL_FRAME_REF);
    frame.setValue(9);
    EXPECT_EQ(frame.getFrameArrayId(), 9);
    Lkel colour = lkelOfKind(LKEL_FLICKER_COLOUR);
    colour.setValue(2);
    EXPECT_EQ(colour.getSequenceIndex(), 2);
}
