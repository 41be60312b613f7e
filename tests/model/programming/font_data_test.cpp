// Fonts of dynamic text: defaults, the fallback glyph, the current stream form, the identity
// before version 300 and the legacy strip layout up to version 136, and refused glyph data.
#include "model/programming/font_data.h"

#include "model/model_stream_support.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

// The legacy glyph block: height 3; glyph g has the column offset offsets[g] (0 when absent)
// and the width widths[g] (0 when absent), metrics g, 2g, 3g.
void legacyFont(Bytes& bytes, const std::vector<int>& offsets, const std::vector<int>& widths,
                const std::vector<quint8>& strip, int height = 3)
{
    bytes.tag(204).tag(205).i32(height).i32(77);
    for (int g = 0; g < BitmapFont::legacyGlyphCount; ++g) {
        const std::size_t i = std::size_t(g);
        bytes.i32(i < offsets.size() ? offsets[i] : 0).i32(i < widths.size() ? widths[i] : 0);
        bytes.i32(g).i32(2 * g).i32(3 * g);
    }
    bytes.block(Archive::Codes::Vector, quint32(strip.size()));
    for (quint8 b : strip)
        bytes.u8(b);
    bytes.i32(1).i32(2).i32(55);
}

FontData readFont(const QByteArray& bytes, quint16 version, bool* consumed = nullptr)
{
    FontData font;
    const bool all = readBytes(bytes, version, [&](InStream& in) { font.streamIn(in); });
    if (consumed)
        *consumed = all;
    return font;
}

BitmapFont::Glyph glyphOf(int width, int height, const std::vector<quint8>& pixels)
{
    BitmapFont::Glyph glyph;
    glyph.width = width;
    glyph.metrics[0] = 1;
    glyph.metrics[1] = -2;
    glyph.metrics[2] = 3;
    glyph.mask.resize(std::size_t(width * height));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i]) {
            glyph.mask.set(i);
            glyph.values.push_back(pixels[i]);
        }
    }
    return glyph;
}

} // namespace

TEST(FontData, DefaultsAndTheFallbackGlyph)
{
    FontData font;
    EXPECT_EQ(font.typeCode(), 202);
    EXPECT_EQ(font.sizeValue(), 16u);
    EXPECT_EQ(font.firstSwitch(), 0);
    EXPECT_EQ(font.secondSwitch(), 1);
    EXPECT_TRUE(font.glyphs().glyphs.empty());
    EXPECT_EQ(font.glyphs().fallbackCode, 0xFFFD);
    font.glyphs().ensureFallbackGlyph();
    ASSERT_EQ(font.glyphs().glyphs.size(), 1u);
    EXPECT_EQ(font.glyphs().glyphs.begin()->first, 0xFFFD);
    EXPECT_EQ(font.glyphs().glyphs.begin()->second, BitmapFont::Glyph());
    font.glyphs().ensureFallbackGlyph();
    EXPECT_EQ(font.glyphs().glyphs.size(), 1u);
}

TEST(FontData, WritesTheCurrentForm)
{
    FontData font;
    font.setIdentity(UserObjectId(3, QStringLiteral("Pixel")));
    font.setFontText(QStringLiteral("DejaVu Sans"));
    font.setSizeValue(9);
    font.setFirstSwitch(1);
    font.setSecondSwitch(0);
    font.glyphs().height = 3;
    font.glyphs().firstMetric = 4;
    font.glyphs().secondMetric = 5;
    font.glyphs().glyphs[65] = glyphOf(2, 3, {0, 9, 0, 0, 0, 7});

    Bytes expected;
    expected.tag(441).u32(3).text(QStringLiteral("Pixel"));
    expected.text(QStringLiteral("DejaVu Sans")).u32(9).u8(1).u8(0);
    expected.tag(204).block(Archive::Codes::Map, 1).u16(65).tag(335);
    expected.i32(2).i32(1).i32(-2).i32(3);
    expected.block(Archive::Codes::Vector, 2).u8(9).u8(7);
    expected.raw(writeBytes([&](OutStream& out) { out << font.glyphs().glyphs[65].mask; }));
    expected.i32(5).i32(3).i32(4);
    EXPECT_EQ(writeBytes([&](OutStream& out) { font.streamOut(out); }), expected.bytes());
}

TEST(FontData, RoundTripKeepsEveryGlyph)
{
    FontData font;
    font.setIdentity(UserObjectId(12, QStringLiteral("Big")));
    font.setFontText(QStringLiteral("t"));
    font.glyphs().height = 3;
    font.glyphs().glyphs[65] = glyphOf(2, 3, {0, 9, 0, 0, 0, 7});
    font.glyphs().glyphs[66] = glyphOf(1, 3, {1, 2, 3});
    font.glyphs().ensureFallbackGlyph();
    for (const auto& copy :
         {ModelTest::objectRoundTrip(font), std::unique_ptr<FontData>(font.clone())}) {
        EXPECT_EQ(copy->identity(), font.identity());
        EXPECT_EQ(copy->fontText(), font.fontText());
        EXPECT_EQ(copy->sizeValue(), font.sizeValue());
        EXPECT_EQ(copy->glyphs(), font.glyphs());
        EXPECT_EQ(copy->glyphs().fallbackCode, 0xFFFD);
    }
}

TEST(FontData, Version299ReadsTheNameBeforeANumberOf32Bits)
{
    Bytes bytes;
    bytes.text(QStringLiteral("Old\nfont")).u32(70000).text(QStringLiteral("x")).u32(8).u8(1).u8(0);
    bytes.tag(204).block(Archive::Codes::Map, 0).i32(0).i32(0).i32(0);
    bool consumed = false;
    const FontData font = readFont(bytes.bytes(), 299, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(font.identity().number(), 70000u);
    EXPECT_EQ(font.identity().name(), QStringLiteral("Old font"));
    EXPECT_EQ(font.secondSwitch(), 0);
}

TEST(FontData, Version136ConvertsTheLegacyStrip)
{
    Bytes bytes;
    bytes.text(QStringLiteral("Strip")).u32(1).text(QString()).u32(8).u8(1);
    // Glyph 0 (code 32): width 2 at column 0; glyph 1 (code 33): width 1 at column 2 (all 0).
    legacyFont(bytes, {0, 2}, {2, 1}, {0, 9, 0, 0, 0, 7, 0, 0, 0});
    bool consumed = false;
    const FontData font = readFont(bytes.bytes(), 136, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(font.secondSwitch(), 1);
    const BitmapFont& glyphs = font.glyphs();
    EXPECT_EQ(glyphs.glyphs.size(), 224u);
    EXPECT_EQ(glyphs.height, 3);
    EXPECT_EQ(glyphs.secondMetric, 77);
    EXPECT_EQ(glyphs.firstMetric, 55);
    const BitmapFont::Glyph& first = glyphs.glyphs.at(32);
    EXPECT_EQ(first.width, 2);
    boost::dynamic_bitset<std::uint64_t> mask(6);
    mask.set(1);
    mask.set(5);
    EXPECT_EQ(first.mask, mask);
    EXPECT_EQ(first.values, (std::vector<std::uint8_t>{9, 7}));
    const BitmapFont::Glyph& blank = glyphs.glyphs.at(33);
    EXPECT_EQ(blank.mask.size(), 3u);
    EXPECT_TRUE(blank.mask.none());
    EXPECT_TRUE(blank.values.empty());
    EXPECT_EQ(blank.metrics[0], 1);
    EXPECT_EQ(blank.metrics[2], 3);
    EXPECT_EQ(glyphs.glyphs.at(255).metrics[1], 2 * 223);
}

TEST(FontData, ShortLegacyStripsAreRefused)
{
    Bytes bytes;
    bytes.text(QStringLiteral("Strip")).u32(1).text(QString()).u32(8).u8(1);
    legacyFont(bytes, {0, 2}, {2, 2}, {0, 9, 0, 0, 0, 7, 0, 0, 0});
    EXPECT_THROW(readFont(bytes.bytes(), 136), std::runtime_error);
    Bytes negative;
    negative.text(QStringLiteral("Strip")).u32(1).text(QString()).u32(8).u8(1);
    legacyFont(negative, {-1}, {1}, {1, 2, 3});
    EXPECT_THROW(readFont(negative.bytes(), 136), std::runtime_error);
}

TEST(FontData, GlyphsThatDoNotMatchTheirSizeAreRefused)
{
    struct Case
    {
        int width;
        int maskBits;
        int setBits;
        int values;
    };
    const Case cases[] = {{2, 5, 1, 1}, {2, 6, 2, 1}, {2, 6, 1, 2}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maskBits);
        Bytes bytes;
        bytes.tag(441).u32(1).text(QString()).text(QString()).u32(8).u8(0).u8(1);
        bytes.tag(204).block(Archive::Codes::Map, 1).u16(65).tag(335);
        bytes.i32(c.width).i32(0).i32(0).i32(0);
        bytes.block(Archive::Codes::Vector, quint32(c.values));
        for (int i = 0; i < c.values; ++i)
            bytes.u8(5);
        boost::dynamic_bitset<std::uint64_t> mask(std::size_t(c.maskBits));
        for (int i = 0; i < c.setBits; ++i)
            mask.set(std::size_t(i));
        bytes.raw(writeBytes([&](OutStream& out) { out << mask; }));
        bytes.i32(0).i32(3).i32(0);
        EXPECT_THROW(readFont(bytes.bytes(), 738), std::runtime_error);
    }
}

TEST(FontData, TruncatedGlyphMapIsAnError)
{
    Bytes bytes;
    bytes.tag(441).u32(1).text(QString()).text(QString()).u32(8).u8(0).u8(1);
    bytes.tag(204).block(Archive::Codes::Map, 0x7FFFFFFF).u16(65);
    EXPECT_THROW(readFont(bytes.bytes(), 738), std::exception);
}
