#include "components/lx_engine/playback/text_buffer.h"

#include "components/lx_engine/playback/text_display_order.h"

#include "model/programming/bitmap_font.h"
#include "model/project_properties.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

constexpr std::uint16_t listenerIdLimit = 0xFFFF;
constexpr std::uint32_t listenerIdGrowth = 32;

std::int32_t clampTextMetric(std::int64_t value)
{
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// The local time now formatted by strftime; empty when the result does not fit or is empty.
QString clockText(const QString& format)
{
    const QByteArray pattern = format.toLatin1();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return QString();
    char buffer[256];
    const std::size_t length = std::strftime(buffer, sizeof buffer, pattern.constData(), &local);
    if (length == 0 || length >= sizeof buffer)
        return QString();
    buffer[length] = 0;
    return QString::fromUtf8(buffer, int(length));
}

const BitmapFont::Glyph* glyphOf(const BitmapFont& font, QChar c)
{
    auto found = font.glyphs.find(c.unicode());
    if (found == font.glyphs.end())
        found = font.glyphs.find(font.fallbackCode);
    return found == font.glyphs.end() ? nullptr : &found->second;
}

// CR, or LF not directly after CR: CR, LF and CR LF each break once.
bool isLineBreak(const QString& text, int i)
{
    const QChar c = text.at(i);
    return c == QLatin1Char('\r') ||
           (c == QLatin1Char('\n') && (i == 0 || text.at(i - 1) != QLatin1Char('\r')));
}

bool isSkippedLineFeed(const QString& text, int i)
{
    return text.at(i) == QLatin1Char('\n') && i > 0 && text.at(i - 1) == QLatin1Char('\r');
}

std::int32_t glyphXOffset(const BitmapFont::Glyph& glyph)
{
    return glyph.metrics[0];
}

std::int32_t glyphTrailing(const BitmapFont::Glyph& glyph)
{
    return glyph.metrics[1];
}

std::int32_t glyphAdvance(const BitmapFont::Glyph& glyph)
{
    return glyph.metrics[2];
}

struct TextMeasure
{
    std::vector<std::int64_t> lineWidths;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int32_t lineCount = 0;
};

TextMeasure measureText(const QString& text, const BitmapFont& font)
{
    TextMeasure measure;
    measure.height = font.height;
    std::int64_t lineWidth = 0;
    std::int64_t trailing = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (isLineBreak(text, i)) {
            measure.lineWidths.push_back(lineWidth);
            ++measure.lineCount;
            measure.height += font.height;
            lineWidth = 0;
            continue;
        }
        if (isSkippedLineFeed(text, i))
            continue;
        const BitmapFont::Glyph* glyph = glyphOf(font, text.at(i));
        if (glyph == nullptr)
            continue;
        if (lineWidth == 0)
            lineWidth = std::max<std::int64_t>(0, -std::int64_t(glyphXOffset(*glyph)));
        lineWidth += glyphAdvance(*glyph);
        if (glyph->width >= -trailing)
            trailing = glyphTrailing(*glyph);
        else
            trailing += glyph->width;
    }
    measure.lineWidths.push_back(lineWidth - trailing);
    ++measure.lineCount;
    measure.width = *std::max_element(measure.lineWidths.begin(), measure.lineWidths.end());
    return measure;
}

// Adds the glyph's inked cells (column after column over the font height) at (left, top).
void drawGlyph(const BitmapFont::Glyph& glyph, std::int32_t fontHeight, std::int64_t left,
               std::int64_t top, std::uint8_t* pixels, std::int64_t width, std::int64_t height)
{
    if (fontHeight <= 0)
        return;
    const std::size_t cells = std::min<std::size_t>(glyph.mask.size(), std::size_t(glyph.width) *
                                                                           std::size_t(fontHeight));
    std::size_t value = 0;
    for (std::size_t i = glyph.mask.find_first(); i < cells && value < glyph.values.size();
         i = glyph.mask.find_next(i), ++value) {
        const std::int64_t x = left + std::int64_t(i / std::size_t(fontHeight));
        const std::int64_t y = top + std::int64_t(i % std::size_t(fontHeight));
        if (x < 0 || y < 0 || x >= width || y >= height)
            continue;
        std::uint8_t& pixel = pixels[y * width + x];
        pixel = std::uint8_t(std::min(255, int(pixel) + int(glyph.values[value])));
    }
}

} // namespace

QString TextBuffer::evaluate(const SlotLookup& slotLookup,
                             const ProjectProperties* properties) const
{
    QString text;
    for (const DynamicTextPart& part : textTemplate.parts()) {
        if (part.kind == DynamicTextPart::Literal) {
            text += part.value;
        } else if (part.kind == DynamicTextPart::Slot) {
            if (part.value == QLatin1String("time")) {
                if (properties != nullptr)
                    text += clockText(properties->timeFormatSpec());
            } else if (part.value == QLatin1String("date")) {
                if (properties != nullptr)
                    text += clockText(properties->dateFormatSpec());
            } else if (const QString* value = slotLookup ? slotLookup(part.value) : nullptr) {
                text += *value;
            }
        }
    }
    if (scrollKind() == RightToLeft)
        text += QLatin1Char(' ');
    return text;
}

void TextBuffer::recacheText(const SlotLookup& slotLookup, const ProjectProperties* properties,
                             const BitmapFont* font)
{
    const QString evaluated = evaluate(slotLookup, properties);
    // Compared before reordering, so a text with right-to-left runs is always laid out again.
    if (pixels && evaluated == renderedText) {
        dirty = false;
        return;
    }
    renderedText = reorderTextForDisplay(evaluated);
    const std::int32_t previousLines = lineCount;
    layOut(font);
    if (lineCount != previousLines)
        updateYOffset(font);
    dirty = false;
}

void TextBuffer::releasePixels()
{
    pixels.reset();
    size = 0;
}

void TextBuffer::layOut(const BitmapFont* font)
{
    if (settings.font == -1 || font == nullptr || renderedText.isEmpty()) {
        releasePixels();
        width = 0;
        height = 0;
        callListeners();
        return;
    }
    renderedText.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const TextMeasure measure = measureText(renderedText, *font);
    lineCount = measure.lineCount;
    // In 64 bits and checked before anything is allocated: huge fonts or texts are refused.
    const std::uint64_t bytes = measure.width > 0 && measure.height > 0
                                    ? std::uint64_t(measure.width) * std::uint64_t(measure.height)
                                    : 0;
    if (bytes > maximumBitmapBytes) {
        releasePixels();
        width = 0;
        height = 0;
        return;
    }
    width = clampTextMetric(measure.width);
    height = clampTextMetric(measure.height);
    if (bytes == 0) {
        releasePixels();
        callListeners();
        return;
    }
    if (!pixels || size != bytes) {
        releasePixels();
        pixels = std::make_unique<std::uint8_t[]>(bytes);
        size = std::uint32_t(bytes);
    }
    std::memset(pixels.get(), 0, bytes);

    int line = 0;
    bool firstGlyph = true;
    const auto lineStart = [&](int index) -> std::int64_t {
        if (lineCount <= 1)
            return 0;
        const std::int64_t spare = measure.width - measure.lineWidths[std::size_t(index)];
        if (alignment() == AlignRight)
            return spare;
        if (alignment() == AlignCentre)
            return spare / 2;
        return 0;
    };
    std::int64_t pen = lineStart(0);
    for (int i = 0; i < renderedText.size(); ++i) {
        if (isLineBreak(renderedText, i)) {
            ++line;
            pen = lineStart(line);
            firstGlyph = true;
            continue;
        }
        if (isSkippedLineFeed(renderedText, i))
            continue;
        const BitmapFont::Glyph* glyph = glyphOf(*font, renderedText.at(i));
        if (glyph == nullptr)
            continue;
        if (firstGlyph && glyphXOffset(*glyph) < 0)
            pen -= glyphXOffset(*glyph);
        firstGlyph = false;
        if (glyph->width > 0)
            drawGlyph(*glyph, font->height, pen + glyphXOffset(*glyph),
                      std::int64_t(line) * font->height, pixels.get(), width, height);
        pen += glyphAdvance(*glyph);
    }
    callListeners();
}

void TextBuffer::updateYOffset(const BitmapFont* font)
{
    const std::int32_t kind = scrollKind();
    const bool vertical = orientation() == 1;
    const bool applies = vertical ? (kind == TopToBottom || kind == BottomToTop || kind == Static)
                                  : (kind == RightToLeft || kind == LeftToRight || kind == Static);
    if (!applies || font == nullptr) {
        yOffset = 0;
        return;
    }
    // The font's second metric is its vertical adjustment.
    const std::int64_t adjustment = font->secondMetric;
    if (flipsRows()) {
        yOffset = clampTextMetric(std::int64_t(font->height) - (adjustment + verticalOffset()));
        return;
    }
    const std::int64_t target = vertical ? targetWidth : targetHeight;
    yOffset = clampTextMetric(std::int64_t(lineCount - 1) * font->height + verticalOffset() - target +
                           adjustment);
}

std::uint32_t TextBuffer::sample(std::int32_t phase, std::uint8_t passes, std::uint16_t x,
                                 std::uint16_t y) const
{
    if (!pixels)
        return 0;
    std::int64_t px = x;
    std::int64_t py = y;
    std::int64_t W = targetWidth;
    std::int64_t H = targetHeight;
    std::int32_t kind = scrollKind();
    if (kind < RightToLeft || kind > Static)
        return 0;
    if (orientation() == 1) {
        // A quarter turn: the text runs along the fixture's vertical axis.
        static constexpr std::int32_t turned[] = {BottomToTop, TopToBottom, RightToLeft,
                                                  LeftToRight, Static};
        px = std::int64_t(targetHeight) - y;
        py = x;
        std::swap(W, H);
        kind = turned[kind];
    }
    const std::int64_t Wb = width;
    const std::int64_t Hb = height;
    std::int64_t f = phase;
    if (loops() && (kind == RightToLeft || kind == BottomToTop))
        f += std::int64_t(passes) * 0x10000;
    const std::int64_t reverse = 0x10000 - std::int64_t(phase);
    std::int64_t placed = px;
    if (alignment() == AlignRight)
        placed += Wb - W;
    else if (alignment() == AlignCentre)
        placed += (Wb - W) / 2;
    // A looped reverse scroll: earlier passes move back; before the start it wraps around,
    // -1 landing on the blank column just past the end.
    const auto wrapBack = [&](std::int64_t position, std::int64_t target, std::int64_t extent) {
        position -= std::int64_t(passes) * (target + extent);
        if (position < 0)
            position = extent - ((-position - 1) % (extent + 1));
        return position;
    };
    std::int64_t bx = 0;
    std::int64_t by = 0;
    switch (kind) {
    case RightToLeft:
        bx = px - W + (((Wb + W) * f) >> 16);
        if (loops() && bx >= 0)
            bx %= Wb;
        by = py + yOffset;
        break;
    case LeftToRight:
        bx = px - W + (((Wb + W) * reverse) >> 16);
        if (loops())
            bx = wrapBack(bx, W, Wb);
        by = py + yOffset;
        break;
    case TopToBottom:
        by = py - H + (((Hb + H) * reverse) >> 16);
        if (loops())
            by = wrapBack(by, H, Hb);
        bx = placed;
        break;
    case BottomToTop:
        by = py - H + (((Hb + H) * f) >> 16);
        if (loops() && by >= 0)
            by %= Hb;
        bx = placed;
        break;
    default:
        bx = placed;
        by = py + yOffset;
        break;
    }
    if (bx < 0 || bx >= Wb || by < 0 || by >= Hb)
        return 0;
    if (flipsColumns())
        bx = Wb - 1 - bx;
    if (flipsRows())
        by = Hb - 1 - by;
    const std::uint32_t value = std::uint32_t(pixels[std::size_t(by * Wb + bx)]) * 65536u / 255u;
    if (kind == Static || edgeFade() == 0)
        return value;
    if (kind == RightToLeft || kind == LeftToRight)
        return fadeAtEdge(value, px, W);
    return fadeAtEdge(value, py, H);
}

std::uint32_t TextBuffer::fadeAtEdge(std::uint32_t value, std::int64_t position,
                                     std::int64_t length) const
{
    const std::int64_t fade = edgeFade();
    if (position < 0 || position >= length)
        return value;
    if (2 * position < length) {
        if (position < fade)
            return std::uint32_t(std::int64_t(value) * (position + 1) / (fade + 1));
    } else if (position >= length - fade) {
        return std::uint32_t(std::int64_t(value) * (length - position) / (fade + 1));
    }
    return value;
}

std::uint16_t TextBuffer::addListener(Listener listener)
{
    std::size_t id = (~m_usedListenerIds).find_first();
    if (id == boost::dynamic_bitset<std::uint32_t>::npos) {
        id = m_usedListenerIds.size();
        if (id >= listenerIdLimit)
            return noListener;
        m_usedListenerIds.resize(std::min<std::size_t>(id + listenerIdGrowth, listenerIdLimit));
    }
    m_usedListenerIds.set(id);
    m_listeners[std::uint16_t(id)] = std::move(listener);
    return std::uint16_t(id);
}

void TextBuffer::removeListener(std::uint16_t id)
{
    if (id < m_usedListenerIds.size())
        m_usedListenerIds.reset(id);
    m_listeners.erase(id);
}

void TextBuffer::callListeners()
{
    // A copy: a listener may add or remove listeners.
    const std::map<std::uint16_t, Listener> listeners = m_listeners;
    for (const auto& entry : listeners)
        if (entry.second)
            entry.second();
}
