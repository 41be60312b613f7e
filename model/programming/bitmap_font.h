// The glyph set of a bitmap font that text effects draw with: per character code a small
// grey-level bitmap (a mask of lit pixels, column after column, and the grey levels of the lit
// pixels) with its metrics, plus the font's own metrics and pixel height. Held by `FontData`.
#pragma once

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <map>
#include <vector>

class InStream;
class OutStream;

class BitmapFont
{
public:
    // One character's bitmap. Pixel i lies in column i / height and row i % height.
    class Glyph
    {
    public:
        static constexpr int staticTypeCode() { return 335; }

        std::int32_t width = 0;
        std::int32_t metrics[3] = {0, 0, 0};
        boost::dynamic_bitset<std::uint64_t> mask;
        std::vector<std::uint8_t> values;

        void write(OutStream& out) const;
        void read(InStream& in);
        bool operator==(const Glyph& other) const;
        bool operator!=(const Glyph& other) const { return !(*this == other); }
    };
    using Glyphs = std::map<std::uint16_t, Glyph>;

    static constexpr int staticTypeCode() { return 204; }
    static constexpr int legacyMetricsCode() { return 205; }
    // The characters of the legacy strip layout: codes 32 to 255.
    static constexpr int legacyFirstCode = 32;
    static constexpr int legacyGlyphCount = 224;

    std::int32_t firstMetric = 0;
    std::int32_t height = 0;
    std::int32_t secondMetric = 0;
    // The code whose glyph stands in for characters without one; not stored.
    std::uint16_t fallbackCode = 0xFFFD;
    Glyphs glyphs;

    // Adds an empty glyph under the fallback code when there is none.
    void ensureFallbackGlyph();

    // The current form. Reading refuses glyphs whose mask is not width * height bits or whose
    // values do not match the lit pixels.
    void write(OutStream& out) const;
    void read(InStream& in);
    // The strip layout of archives up to version 136, converted into glyphs.
    void readLegacy(InStream& in);

    bool operator==(const BitmapFont& other) const;
    bool operator!=(const BitmapFont& other) const { return !(*this == other); }

private:
    void checkGlyphs() const;
};
