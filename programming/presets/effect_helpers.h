// The helpers the effect modules share. An effect module (`ColourPreset`, `CrossfadePreset`, ...)
// compiles one timeline element into a few look elements per target: `init` reads the element's
// payload once into the module's `State`, `emitTarget` (named so because `emit` is a Qt keyword)
// writes the records of one target into the cue's look builder, and `icon` draws a payload's
// thumbnail. The helpers below turn element times into
// effect cycles, colours into the five channel parts (intensity, cyan, magenta, yellow, colour
// temperature), channel parts into a target's levels and depths, and spread an effect over the
// targets. They hold no state and run on any thread.
#pragma once

#include "programming/presets/part_span.h"
#include "programming/presets/spread_timing.h"

#include "model/programming/lkel.h"

#include "zelkor_core/rgb_data.h"

#include <cstdint>

class FixtureModelElement;
class ParamRange;
class TimelineEl;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

namespace PresetTemplates {

// The flag bits of a look element's effect word that the effects set.
enum LkelFlag : std::uint8_t {
    InvertFlag = 0x01,
    ReverseFlag = 0x02,
    InvertPulseFlag = 0x08,
    // A colour part of a crossfade.
    CrossfadeColourFlag = 0x10
};

// 16.16 full scale.
constexpr std::uint32_t fullPart = 65536;

// End time minus start time, in ms (0 when the element has no times).
std::int32_t elementDuration(const TimelineFragment& element);
// The 4-bit layer every look element of the element carries.
std::int32_t elementLayer(const TimelineEl& element);

// The effect cycle in centiseconds: a period in ms, or a number of cycles over the element's
// duration (a count of 0 counts as 1). Never below 1.
std::int32_t cycleLength(bool isPeriod, std::int32_t periodOrCount, std::int32_t durationMs);

// Intensity (the colour's brightness), cyan, magenta and yellow of the colour's hue and
// saturation at full brightness, and its colour temperature; 16.16.
PartValues colourParts(const RGBData& colour);
// The parts of a two-colour effect moving from `base` towards `top`; a transparent colour (alpha
// 0) counts as absent and leaves the other one steady.
TwoColourParts twoColourParts(const RGBData& top, const RGBData& base);

// The target's range for a channel part: its preferred range, else the last range that is not a
// single value (the first when all are); null when the target has no such part.
const ParamRange* preferredRange(const FixtureModelElement& target, std::uint32_t part);
// A 16.16 part value mapped into the part's preferred range; 0 without the part.
std::uint16_t levelFor(const FixtureModelElement& target, std::uint32_t part, std::uint32_t value);
// A 16.16 swing as 0..255 of the part's preferred range; 0 without the part or for a range of
// one value.
std::uint8_t depthFor(const FixtureModelElement& target, std::uint32_t part, std::uint32_t span);
// Whether the target mixes colour through cyan, magenta and yellow parts.
bool hasColourParts(const FixtureModelElement& target);
// Whether the target has a colour-temperature part.
bool hasColourTemperature(const FixtureModelElement& target);
// Whether the target's preferred cyan range runs inverted (its colour parts then swing the other
// way).
bool colourPartsInverted(const FixtureModelElement& target);

// A cleared level record of one target, with the element's precedence key (12 bits), layer and
// the target's fade and delay (hundredths).
Lkel startLkel(std::uint32_t targetId, std::uint32_t precedence, std::int32_t layer,
               std::int32_t fade, std::int32_t delay);
// Sets the record's part, its level from the span's value and, for a modulated span, the depth
// and the direction (`decreasing`, flipped for an inverted target); a steady span gets depth 1.
void emitPart(Lkel& lkel, std::uint32_t part, const PartSpan& span,
              const FixtureModelElement& target, bool targetInverted);
// Offers the steady intensity at `intensity` and, when the target has one, the steady colour
// temperature at `temperature`, both from one record.
void emitSteadyIntensityAndTemperature(Lkel& lkel, const FixtureModelElement& target,
                                       std::uint32_t intensity, std::uint32_t temperature,
                                       std::int32_t length,
                                       TimelineBuilder::AbstractLookBuilder& builder);
// Offers the intensity part, then the colour parts and the colour-temperature part the target
// has, all from one record; `colourPartFlags` are added to the flags of the parts after the
// intensity.
void emitTwoColourParts(Lkel& lkel, const TwoColourParts& parts, const FixtureModelElement& target,
                        std::int32_t length, TimelineBuilder::AbstractLookBuilder& builder,
                        std::uint8_t colourPartFlags = 0);

// The timing of target `ordinal` of `count` for spread mode 0 (all together), 1 (staggered
// starts), 2 (staggered, each active for its share of the cycle), 3 (together, once) or 4
// (staggered shares, once); other modes act as 0. `scale` is 16.16 (65536 at every call).
SpreadTiming spreadTiming(std::uint32_t mode, std::int32_t cycle, std::uint32_t ordinal,
                          std::uint32_t count, std::uint32_t scale);

// The colour at `fraction` of the way from a to b; an incomplete colour (not all five channels
// set) fades the other one in or out through its alpha.
RGBData mixColours(const RGBData& a, const RGBData& b, double fraction);

// Reports a payload shape or intensity effect outside the effect's accepted set, as a trap that
// the build survives: the element then contributes nothing.
void reportInvalidEffectShape(unsigned line, const char* file);

} // namespace PresetTemplates
