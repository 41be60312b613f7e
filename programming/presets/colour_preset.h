// The Colour (11) and White (8) effect: holds every target at one colour, optionally with an
// intensity effect between two levels spread across the targets. The colour parts are steady;
// only the intensity part carries the effect. The build's emission loops call `init` once per
// element and `emitTarget` per target (at its phase among `phaseCount`); the templates call
// `icon`.
#pragma once

#include <QPixmap>

#include <cstdint>

class ColourParams;
class FixtureModelElement;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class ColourPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // Centiseconds.
        std::int32_t cycle = 1;
        // The controller waveform of the intensity effect; 0 without one.
        std::int32_t waveform = 0;
        std::int32_t intensityEffect = 0;
        bool backwards = false;
        std::uint16_t spreadMode = 0;
        // 16.16.
        std::int32_t cyan = 0;
        std::int32_t magenta = 0;
        std::int32_t yellow = 0;
        std::int32_t colourTemperature = 0;
        std::int32_t level = 0;
        std::int32_t depthLevel = 0;
    };

    // False, after the invalid-shape trap, for an intensity effect above 5, and for an element
    // without a colour payload.
    static bool init(State& state, const TimelineFragment& element);
    static void emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
    // Filled with the colour; transparent when the colour is not set.
    static QPixmap icon(const ColourParams& payload, int width, int height);
};
