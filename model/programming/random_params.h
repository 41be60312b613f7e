// The parameters of the "Random" preset type (2): the colour list, whose first colour and seed
// generate the others (`regenerateColours`), period, colour count, fade time, seed, three further
// numbers and a flag. Only the first colour of the list takes part in merge and apply.
#pragma once

#include "model/programming/preset_record_fields.h"

#include <vector>

class RandomParams : public PresetFields::Record<RandomParams>
{
public:
    std::vector<RGBData> colours;
    PresetFields::Period period;
    std::uint16_t colourCount = 0;
    std::int32_t fadeTime = 0;
    std::uint16_t seed = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
    // Archives before version 121 do not store it: 1.
    std::uint8_t flag = 0;

    // Resizes the list to the colour count and draws colours 1 onwards from the first colour's
    // hue, saturation, value and fifth channel and the seed; nothing for an empty list.
    void regenerateColours();

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const RandomParams& other) const;
    void merge(const RandomParams& other);
    void apply(const RandomParams& merged);
};

// The colour list a first colour, a count and a seed give (the same generator as
// `RandomParams::regenerateColours`); the preset templates that sample colours use it.
void regenerateRandomColours(std::vector<RGBData>& colours, std::uint16_t count,
                             std::uint16_t seed);
