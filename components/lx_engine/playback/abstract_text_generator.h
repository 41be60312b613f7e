// AbstractTextGenerator: what the engine needs of the text rendering: the coverage of one target
// pixel of a text element's buffer at a scroll phase, and the project's text slot values when
// they change. The text generator implements it; the engine reaches it through
// PlaybackEngine::setTextGenerator, and without one every text sample is 0. Sampling runs on the
// engine thread while the tick holds the text lock.
#pragma once

#include <cstdint>

class TextSlotValues;

class AbstractTextGenerator
{
public:
    virtual ~AbstractTextGenerator() = default;

    // The project's slot values changed from previous to current (either may be null). Called on
    // the committing thread under the engine's change lock; the implementation takes the text
    // lock itself.
    virtual void onTextSlotValuesChange(const TextSlotValues* /*previous*/,
                                        const TextSlotValues* /*current*/)
    {
    }

    // Coverage 0 to 0x10000 of pixel (x, y) of the element's target area at the phase (a 16.16
    // fraction of one pass) after the given number of completed passes. timelineId is -1 for a
    // playback that plays no timeline.
    virtual std::uint32_t sample(std::int32_t timelineId, std::uint16_t elementId,
                                 std::int32_t phase, std::uint8_t passes, std::uint16_t x,
                                 std::uint16_t y) const = 0;
};
