// The Crossfade effect (13): every target fades once from the start colour to the end colour
// over the element's duration, on a ramp. No template makes Crossfade elements, but projects may
// hold them, so the build still compiles them; there is no icon.
#pragma once

#include "programming/presets/part_span.h"

#include <cstdint>

class FixtureModelElement;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class CrossfadePreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // From the start colour towards the end colour.
        PresetTemplates::TwoColourParts parts;
    };

    // False when both colours are transparent or the element has no crossfade payload.
    static bool init(State& state, const TimelineFragment& element);
    static void emitTarget(const State& state, std::uint32_t ordinal, std::uint32_t count,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
};
