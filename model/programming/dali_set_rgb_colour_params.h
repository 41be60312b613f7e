// The parameters of the DALI "Set RGB Colour" preset type (302): the colour, merged as one unit
// (any difference gives the default colour), and the DALI fade-time index (0 to 15).
#pragma once

#include "model/programming/preset_record_fields.h"

class DaliSetRgbColourParams : public PresetFields::Record<DaliSetRgbColourParams>
{
public:
    static constexpr std::uint8_t mixedFadeTimeIndex = 16;

    RGBData colour{0, 0, 0, 255, 128, RGBData::AllChannels};
    std::uint8_t fadeTimeIndex = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const DaliSetRgbColourParams& other) const;
    void merge(const DaliSetRgbColourParams& other);
    void apply(const DaliSetRgbColourParams& merged);
};
