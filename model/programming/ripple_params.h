// The parameters of the "Ripple" 2D preset type (217): period, colour, gradient, anti-aliasing,
// ripple fade, ripple count, speed, width, ripple type, lifetime, position seed and the infinite
// switch. Its elements are pre-rendered into frame arrays.
#pragma once

#include "model/programming/preset_record_fields.h"

class RippleParams : public PresetFields::Record<RippleParams>
{
public:
    PresetFields::Period period;
    RGBData colour;
    ColourGradient gradient;
    std::uint16_t antiAliasing = 0;
    std::uint16_t rippleFade = 0;
    std::uint16_t ripples = 0;
    float speed = 0.0f;
    std::uint16_t width = 0;
    std::uint16_t rippleType = 0;
    std::int32_t rippleLifetime = 0;
    std::uint16_t positionSeed = 0;
    std::uint16_t infinite = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const RippleParams& other) const;
    void merge(const RippleParams& other);
    void apply(const RippleParams& merged);
    bool frameArrayDiffers(const PresetParameterRecord& other) const override
    {
        return !(*this == static_cast<const RippleParams&>(other));
    }
};
