// The Gradient effect (1): spreads a colour gradient over the element's targets in their order,
// steady levels only. The first target takes the gradient's start, the last its end; the
// brightness travels on the intensity part and the colour parts carry the hue at full
// brightness. No template makes Gradient elements, so there is no icon.
#pragma once

#include "model/programming/colour_gradient.h"

#include <cstdint>

class FixtureModelElement;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class GradientPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        ColourGradient gradient;
    };

    // False only for an element without a gradient payload.
    static bool init(State& state, const TimelineFragment& element);
    static void emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
};
