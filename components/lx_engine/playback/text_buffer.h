// TextBuffer: one text element's rendered text. It evaluates its template (literal parts, text
// slot values and the built-in "time" and "date" slots), puts the text into display order, lays
// it out with a bitmap font into an 8-bit coverage bitmap (one byte per pixel, at most 1 MiB)
// and answers the coverage of a target pixel at a scroll position. Owned by TextGenerator and
// used only under the text lock.
#pragma once

#include "model/programming/dynamic_text.h"
#include "model/programming/text_properties.h"

#include <boost/dynamic_bitset.hpp>

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class BitmapFont;
class ProjectProperties;

// A text template: the source and its literal and slot parts.
using TextTemplate = DynamicText;
// The text settings in field order: font (fontId), choice2 (scrollKind), switch3 (loop),
// choice4 (alignment), choice5 (orientation), switch6 (flipRows), switch7 (flipColumns),
// quantity8 (verticalOffset), changeBehaviour (updateMode), value10 (edgeFade).
using TextBufferSettings = TextProperties;

class TextBuffer
{
public:
    enum ScrollKind : std::int32_t {
        RightToLeft = 0,
        LeftToRight = 1,
        TopToBottom = 2,
        BottomToTop = 3,
        Static = 4,
    };
    enum Alignment : std::int32_t { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };
    // The largest bitmap drawn; a text needing more keeps no pixels.
    static constexpr std::uint64_t maximumBitmapBytes = 0x100000;
    static constexpr std::uint16_t noListener = 0xFFFF;

    using Listener = std::function<void()>;
    // The value of a named slot, or null when there is no such slot.
    using SlotLookup = std::function<const QString*(const QString&)>;

    // The template's text: literals, slot values, the clock for "time" and "date" (nothing
    // without project properties); a trailing space for the right-to-left scroll.
    QString evaluate(const SlotLookup& slotLookup, const ProjectProperties* properties) const;
    // Evaluates, reorders and lays out; a text equal to the last one only clears dirty.
    void recacheText(const SlotLookup& slotLookup, const ProjectProperties* properties,
                     const BitmapFont* font);
    // Measures and draws renderedText, then calls the listeners.
    void layOut(const BitmapFont* font);
    void updateYOffset(const BitmapFont* font);
    // Coverage 0 to 65536 of target pixel (x, y) at the phase after the completed passes.
    std::uint32_t sample(std::int32_t phase, std::uint8_t passes, std::uint16_t x,
                         std::uint16_t y) const;

    // The lowest free id, or noListener when all are taken.
    std::uint16_t addListener(Listener listener);
    void removeListener(std::uint16_t id);

    std::int32_t scrollKind() const { return settings.choice2; }
    bool loops() const { return settings.switch3 != 0; }
    std::int32_t alignment() const { return settings.choice4; }
    std::int32_t orientation() const { return settings.choice5; }
    bool flipsRows() const { return settings.switch6 != 0; }
    bool flipsColumns() const { return settings.switch7 != 0; }
    std::int32_t verticalOffset() const { return settings.quantity8; }
    std::int32_t updateMode() const { return settings.changeBehaviour; }
    std::uint16_t edgeFade() const { return settings.value10; }
    const std::uint8_t* pixelData() const { return pixels.get(); }

    TextTemplate textTemplate;
    TextBufferSettings settings;
    QString renderedText;
    bool dirty = false;
    std::unique_ptr<std::uint8_t[]> pixels;
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t yOffset = 0;
    std::int32_t lineCount = 1;
    std::uint16_t targetWidth = 0;
    std::uint16_t targetHeight = 0;

private:
    void releasePixels();
    void callListeners();
    std::uint32_t fadeAtEdge(std::uint32_t value, std::int64_t position, std::int64_t length) const;

    std::map<std::uint16_t, Listener> m_listeners;
    boost::dynamic_bitset<std::uint32_t> m_usedListenerIds;
};
