// The parameters of the "Media" preset type (200): the media clip played, its period, in and out
// times, play mode, colour temperature, flip and mirror and further words. Its elements are
// pre-rendered into frame arrays.
#pragma once

#include "model/programming/preset_record_fields.h"

#include <array>

class MediaParams : public PresetFields::Record<MediaParams>
{
public:
    MediaParams() { period.periodOrCount = 1; }

    std::uint32_t clip = 0xFFFFFFFFu;
    PresetFields::Period period;
    std::int32_t inTime = 0;
    std::int32_t outTime = 0;
    // 0 forwards, 1 backwards, 2 bounce.
    std::uint8_t playMode = 0;
    std::uint16_t colourTemperature = 0;
    std::uint8_t flip = 0;
    std::uint8_t mirror = 0;
    std::array<std::uint32_t, 4> words{};
    std::uint16_t value1 = 0;
    std::uint8_t value2 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const MediaParams& other) const;
    void merge(const MediaParams& other);
    void apply(const MediaParams& merged);
    // The clip, the times, flip, mirror, the words and the uint16; not the period, the play
    // mode, the colour temperature or the last byte.
    bool frameArrayDiffers(const PresetParameterRecord& other) const override;
};
