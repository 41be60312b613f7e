#include "zelkor_core/colour_conversion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

struct Hsv
{
    uint32_t h, s, v;
};

Hsv hsv8(uint32_t r, uint32_t g, uint32_t b)
{
    Hsv out{};
    rgbToHsv(r, g, b, &out.h, &out.s, &out.v);
    return out;
}

struct Rgb8Case
{
    uint32_t r, g, b;
    uint32_t h, s, v;
};

TEST(ColourConversion, RgbToHsvKnownValues)
{
    const Rgb8Case cases[] = {
        {255, 0, 0, 65536, 65536, 65536},   // red ends sector 5
        {255, 255, 0, 10923, 65536, 65536}, // yellow
        {0, 255, 0, 21845, 65536, 65536},   // green
        {0, 255, 255, 32768, 65536, 65536}, // cyan
        {0, 0, 255, 43691, 65536, 65536},   // blue
        {255, 0, 255, 54613, 65536, 65536}, // magenta
        {0, 0, 0, 0, 0, 0},
        {128, 128, 128, 0, 0, 32897},
        {400, 0, 0, 65536, 65536, 65536}, // above 255 counts as 255
    };
    for (const auto& c : cases) {
        const Hsv out = hsv8(c.r, c.g, c.b);
        EXPECT_EQ(out.h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(out.s, c.s) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(out.v, c.v) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColourConversion, HsvToRgbWrapsFullTurnToRed)
{
    uint32_t r0, g0, b0, r1, g1, b1;
    hsvToRgb(0, 65536, 65536, &r0, &g0, &b0);
    hsvToRgb(65536, 65536, 65536, &r1, &g1, &b1);
    EXPECT_EQ((std::array<uint32_t, 3>{r0, g0, b0}), (std::array<uint32_t, 3>{255, 0, 0}));
    EXPECT_EQ((std::array<uint32_t, 3>{r1, g1, b1}), (std::array<uint32_t, 3>{255, 0, 0}));
}

TEST(ColourConversion, RoundTripOfEightBitColours)
{
    struct Case
    {
        uint32_t r, g, b, er, eg, eb;
    };
    const Case cases[] = {
        {255, 0, 0, 255, 0, 0},         {255, 255, 0, 255, 255, 0},
        {0, 255, 0, 0, 255, 0},         {0, 255, 255, 0, 255, 255},
        {0, 0, 255, 0, 0, 255},         {255, 0, 255, 255, 0, 255},
        {255, 255, 255, 255, 255, 255}, {0, 0, 0, 0, 0, 0},
        {10, 200, 30, 10, 200, 31}, // one step off in one component
    };
    for (const auto& c : cases) {
        const Hsv mid = hsv8(c.r, c.g, c.b);
        uint32_t r, g, b;
        hsvToRgb(mid.h, mid.s, mid.v, &r, &g, &b);
        EXPECT_EQ(r, c.er) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(g, c.eg) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(b, c.eb) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColourConversion, HsvToRgbStaysInRangeForOversizedSaturation)
{
    uint32_t r, g, b;
    hsvToRgb(0, 0x30000, 0x30000, &r, &g, &b);
    EXPECT_EQ(r, 255u);
    EXPECT_EQ(g, 0u);
    EXPECT_EQ(b, 0u);
}

// Red, yellow, blue and grey in the 16.16 and 20-bit forms: full scale 0x10000 or 0x100000,
// and only the 20-bit form adds 3 before dividing the hue by six.
TEST(ColourConversion, FixedPointFormsOfReferenceColours)
{
    using Convert = void (*)(uint32_t, uint32_t, uint32_t, uint32_t*, uint32_t*, uint32_t*);
    struct Case
    {
        const char* name;
        Convert convert;
        uint32_t r, g, b;
        Hsv expected;
    };
    const uint32_t one = 0x10000, one20 = 0x100000;
    const Case cases[] = {
        {"16 red", rgbToHsv16, one, 0, 0, {one, one, one}},
        {"16 yellow", rgbToHsv16, one, one, 0, {10922, one, one}},
        {"16 blue", rgbToHsv16, 0, 0, one, {43690, one, one}},
        {"16 blue above 1.0", rgbToHsv16, 0, 0, 2 * one, {43690, one, one}},
        {"16 grey", rgbToHsv16, 0x8000, 0x8000, 0x8000, {0, 0, 0x8000}},
        {"16 black", rgbToHsv16, 0, 0, 0, {0, 0, 0}},
        {"20 red", rgbToHsv20, 255, 0, 0, {one20, one20, one20}},
        {"20 yellow", rgbToHsv20, 255, 255, 0, {174763, one20, one20}},
        {"20 blue", rgbToHsv20, 0, 0, 255, {699051, one20, one20}},
        {"20 grey", rgbToHsv20, 128, 128, 128, {0, 0, 526344}}, // 128 * 2^20 / 255, truncated
        {"20 above 255", rgbToHsv20, 300, 0, 0, {one20, one20, one20}},
    };
    for (const Case& c : cases) {
        Hsv out{};
        c.convert(c.r, c.g, c.b, &out.h, &out.s, &out.v);
        EXPECT_EQ(out.h, c.expected.h) << c.name;
        EXPECT_EQ(out.s, c.expected.s) << c.name;
        EXPECT_EQ(out.v, c.expected.v) << c.name;
    }
}

TEST(ColourConversion, HsvToRgb16)
{
    uint32_t r, g, b;
    hsvToRgb16(0x8000, 0x10000, 0x10000, &r, &g, &b); // half a turn: cyan
    EXPECT_EQ((std::array<uint32_t, 3>{r, g, b}), (std::array<uint32_t, 3>{0, 0x10000, 0x10000}));
    hsvToRgb16(0, 0x10000, 0x8000, &r, &g, &b);
    EXPECT_EQ((std::array<uint32_t, 3>{r, g, b}), (std::array<uint32_t, 3>{0x8000, 0, 0}));
    hsvToRgb16(0x10000, 0x10000, 0x10000, &r, &g, &b); // a full turn wraps to red
    EXPECT_EQ((std::array<uint32_t, 3>{r, g, b}), (std::array<uint32_t, 3>{0x10000, 0, 0}));
    hsvToRgb16(12345, 0, 0x4000, &r, &g, &b); // no saturation: grey of the value
    EXPECT_EQ((std::array<uint32_t, 3>{r, g, b}),
              (std::array<uint32_t, 3>{0x4000, 0x4000, 0x4000}));
}

TEST(ColourConversion, FloatForms)
{
    float h, s, v;
    rgbToHsvF(1, 0, 0, &h, &s, &v);
    EXPECT_FLOAT_EQ(h, 1.0f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    rgbToHsvF(2, 2, 0, &h, &s, &v); // above 1 counts as 1
    EXPECT_FLOAT_EQ(h, 1.0f / 6);
    EXPECT_FLOAT_EQ(v, 1.0f);
    rgbToHsvF(0, 0, 1, &h, &s, &v); // blue
    EXPECT_FLOAT_EQ(h, 4.0f / 6);
    EXPECT_FLOAT_EQ(s, 1.0f);
    rgbToHsvF(0.5f, 0.5f, 0.5f, &h, &s, &v); // grey
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    rgbToHsvF(0, 0, 0, &h, &s, &v);
    EXPECT_EQ(h + s + v, 0.0f);

    float r, g, b;
    hsvToRgbF(1.0f, 1, 1, &r, &g, &b);
    EXPECT_FLOAT_EQ(r, 1);
    EXPECT_FLOAT_EQ(g, 0);
    EXPECT_FLOAT_EQ(b, 0);
    hsvToRgbF(0.5f, 0.5f, 0.5f, &r, &g, &b);
    EXPECT_FLOAT_EQ(r, 0.25f);
    EXPECT_FLOAT_EQ(g, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    hsToRgbF(std::nextafter(1.0f, 0.0f), 1, &r, &g, &b); // just below a full turn: red
    EXPECT_NEAR(r, 1, 1e-5);
    EXPECT_NEAR(g, 0, 1e-5);
    EXPECT_NEAR(b, 0, 1e-5);
    hsToRgbF(1.0f / 3, 0.5f, &r, &g, &b);
    EXPECT_NEAR(r, 0.5f, 1e-5);
    EXPECT_NEAR(g, 1.0f, 1e-5);
    EXPECT_NEAR(b, 0.5f, 1e-5);
}

// The sector choice (and so the hue) agrees across the number forms, ties included.
TEST(ColourConversion, FormsAgreeOnHue)
{
    const uint32_t levels[] = {0, 1, 37, 128, 200, 254, 255};
    for (uint32_t r : levels)
        for (uint32_t g : levels)
            for (uint32_t b : levels) {
                const Hsv a = hsv8(r, g, b);
                uint32_t h16, s16, v16, h20, s20, v20;
                rgbToHsv16(r * 0x10000 / 255, g * 0x10000 / 255, b * 0x10000 / 255, &h16, &s16,
                           &v16);
                rgbToHsv20(r, g, b, &h20, &s20, &v20);
                float hf, sf, vf;
                rgbToHsvF(r / 255.0f, g / 255.0f, b / 255.0f, &hf, &sf, &vf);
                EXPECT_NEAR(a.h / 65536.0, h16 / 65536.0, 0.01) << r << "," << g << "," << b;
                EXPECT_NEAR(a.h / 65536.0, h20 / 1048576.0, 0.01) << r << "," << g << "," << b;
                EXPECT_NEAR(a.h / 65536.0, hf, 0.01) << r << "," << g << "," << b;
                EXPECT_NEAR(a.s / 65536.0, sf, 0.01) << r << "," << g << "," << b;
            }
}

} // namespace
