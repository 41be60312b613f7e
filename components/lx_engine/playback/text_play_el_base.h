// TextPlayElBase: the text parameters of a text element (the pixel's column and row in the
// text's target area and the text element whose buffer it samples) and the sample of the text's
// coverage at that pixel, which the text elements turn into a level or an opacity.
#pragma once

#include <cstdint>

class Lkel;
class PlaybackBase;

class TextPlayElBase
{
public:
    // Copies the parameters from a text look element.
    void setTextParameters(const Lkel& element);
    // The text's coverage (0 to 0x10000) at the element's pixel, at the scroll phase after the
    // given number of completed passes; 0 without a text generator.
    std::uint32_t sampleText(const PlaybackBase& playback, std::int32_t phase,
                             std::uint8_t passes) const;

    std::uint16_t textX = 0;
    std::uint16_t textY = 0;
    // Read as 16 bits.
    std::uint32_t textElementId = 0;
};
