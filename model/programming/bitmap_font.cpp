#include "model/programming/bitmap_font.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar bitmapFontRegistrar(BitmapFont::staticTypeCode(),
                                                         &Archive::newInstance<BitmapFont>);
const Archive::ModelFactoryRegistrar bitmapGlyphRegistrar(BitmapFont::Glyph::staticTypeCode(),
                                                          &Archive::newInstance<BitmapFont::Glyph>);

[[noreturn]] void throwBadFontData()
{
    throw std::runtime_error("Error reading from file");
}

// The per-character record of the legacy metrics block.
struct LegacyGlyphMetrics
{
    qint32 columnOffset = 0;
    qint32 width = 0;
    qint32 metrics[3] = {0, 0, 0};
};

} // namespace

void BitmapFont::Glyph::write(OutStream& out) const
{
    out << qint32(width) << qint32(metrics[0]) << qint32(metrics[1]) << qint32(metrics[2]);
    Archive::writeValue(out, values);
    out << mask;
}

void BitmapFont::Glyph::read(InStream& in)
{
    qint32 w = 0;
    qint32 m0 = 0;
    qint32 m1 = 0;
    qint32 m2 = 0;
    in >> w >> m0 >> m1 >> m2;
    Archive::StreamDetail::checkElement(in);
    width = w;
    metrics[0] = m0;
    metrics[1] = m1;
    metrics[2] = m2;
    Archive::readValue(in, values);
    in >> mask;
    Archive::StreamDetail::checkElement(in);
}

bool BitmapFont::Glyph::operator==(const Glyph& other) const
{
    return width == other.width && metrics[0] == other.metrics[0] &&
           metrics[1] == other.metrics[1] && metrics[2] == other.metrics[2] && mask == other.mask &&
           values == other.values;
}

void BitmapFont::ensureFallbackGlyph()
{
    if (glyphs.find(fallbackCode) == glyphs.end())
        glyphs.emplace(fallbackCode, Glyph());
}

void BitmapFont::write(OutStream& out) const
{
    Archive::writeValue(out, glyphs);
    out << qint32(secondMetric) << qint32(height) << qint32(firstMetric);
}

void BitmapFont::read(InStream& in)
{
    Archive::readValue(in, glyphs);
    qint32 second = 0;
    qint32 h = 0;
    qint32 first = 0;
    in >> second >> h >> first;
    Archive::StreamDetail::checkElement(in);
    secondMetric = second;
    height = h;
    firstMetric = first;
    checkGlyphs();
}

void BitmapFont::checkGlyphs() const
{
    for (const auto& entry : glyphs) {
        const Glyph& glyph = entry.second;
        if (glyph.width < 0 || height < 0)
            throwBadFontData();
        const std::uint64_t pixels = std::uint64_t(glyph.width) * std::uint64_t(height);
        if (glyph.mask.size() != pixels || glyph.values.size() != glyph.mask.count())
            throwBadFontData();
    }
}

void BitmapFont::readLegacy(InStream& in)
{
    in.readOpeningTag(legacyMetricsCode());
    qint32 h = 0;
    qint32 second = 0;
    in >> h >> second;
    std::vector<LegacyGlyphMetrics> records(legacyGlyphCount);
    for (LegacyGlyphMetrics& record : records)
        in >> record.columnOffset >> record.width >> record.metrics[0] >> record.metrics[1] >>
            record.metrics[2];
    Archive::StreamDetail::checkElement(in);
    in.readClosingTag(legacyMetricsCode());
    std::vector<std::uint8_t> strip;
    Archive::readValue(in, strip);
    qint32 dropped = 0;
    qint32 first = 0;
    in >> dropped >> dropped >> first;
    Archive::StreamDetail::checkElement(in);
    if (h < 0)
        throwBadFontData();
    height = h;
    secondMetric = second;
    firstMetric = first;
    for (int g = 0; g < legacyGlyphCount; ++g) {
        const LegacyGlyphMetrics& record = records[std::size_t(g)];
        if (record.columnOffset < 0 || record.width < 0)
            throwBadFontData();
        const std::uint64_t start = std::uint64_t(height) * std::uint64_t(record.columnOffset);
        const std::uint64_t count = std::uint64_t(height) * std::uint64_t(record.width);
        if (start + count > strip.size())
            throwBadFontData();
        Glyph glyph;
        glyph.width = record.width;
        for (int i = 0; i < 3; ++i)
            glyph.metrics[i] = record.metrics[i];
        glyph.mask.resize(std::size_t(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint8_t value = strip[std::size_t(start + i)];
            if (value != 0) {
                glyph.mask.set(std::size_t(i));
                glyph.values.push_back(value);
            }
        }
        glyphs[std::uint16_t(legacyFirstCode + g)] = std::move(glyph);
    }
}

bool BitmapFont::operator==(const BitmapFont& other) const
{
    return firstMetric == other.firstMetric && height == other.height &&
           secondMetric == other.secondMetric && fallbackCode == other.fallbackCode &&
           glyphs == other.glyphs;
}
