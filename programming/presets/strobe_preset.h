// The Strobe effect (4): every target flashes in one colour, on for the on time of each period.
// As an overlay every part flashes over whatever plays beneath; otherwise the colour parts hold
// steady and only the intensity flashes. The build's ungrouped loop calls `init` once per
// element and `emitTarget` per target; the templates call `icon`.
#pragma once

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class StrobeParams;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class StrobePreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // 16.16, the colour's parts.
        std::uint32_t cyan = 0;
        std::uint32_t magenta = 0;
        std::uint32_t yellow = 0;
        std::uint32_t value = 0;
        std::uint32_t ctLevel = 0;
        bool overlay = false;
        // Centiseconds.
        std::int32_t period = 0;
        // The on time as the controller's active length.
        std::int32_t on = 0;
    };

    // False only for an element without a strobe payload.
    static bool init(State& state, const TimelineFragment& element);
    static void emitTarget(const State& state, std::uint32_t ordinal, std::uint32_t count,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
    // Three bars of the colour over black, or over a checkerboard for an overlay.
    static QPixmap icon(const StrobeParams& payload, int width, int height);
};
