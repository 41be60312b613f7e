// The Rainbow effect (3): the controller rotates every target's hue through the colour circle,
// starting from the start colour's hue, at the start colour's saturation and brightness; the
// rotation is spread over the targets' phases. Intensity and colour temperature stay steady.
// The build's grouped loop calls `init` once per element and `emitTarget` per target; the
// templates call `icon`.
#pragma once

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class RainbowParams;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class RainbowPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // Centiseconds.
        std::int32_t cycle = 1;
        std::uint16_t spreadMode = 0;
        // 16.16.
        std::uint32_t spreadRepeat = 0;
        // 16.16: the rotation's starting hue and the start colour's saturation and value.
        std::uint32_t hue = 0;
        std::uint32_t saturation = 0;
        std::uint32_t value = 0;
        std::uint32_t ctLevel = 0;
        // The rotation runs backwards round the circle.
        bool reversed = false;
        bool forward = false;
    };

    // False only for an element without a rainbow payload.
    static bool init(State& state, const TimelineFragment& element);
    static void emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
    // The hue circle from the start colour across the whole icon.
    static QPixmap icon(const RainbowParams& payload, int width, int height);
};
