// The Chase effect (6): the targets step through a list of colours. `init` puts the colours into
// one step table of the cue's look; every target then gets step-table records that carry only
// the timing, spread over the targets by the spread mode. The build's emission loops call `init`
// once per element and `emitTarget` per target (at its phase among `phaseCount`); the templates
// call `icon`.
#pragma once

#include <QPixmap>

#include <cstdint>

class ChaseParams;
class FixtureModelElement;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class ChasePreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        std::uint16_t spreadMode = 0;
        bool backwards = false;
        // The steps play in reverse order.
        bool reverse = false;
        // The step table's index in the cue's look.
        std::int32_t sequence = 0;
        // Centiseconds.
        std::int32_t cycle = 1;
        // The hold part of each step in 1/4095 of the step.
        std::int32_t active = 4095;
    };

    // Adds the step table to `builder`. False for an element without steps or without a chase
    // payload.
    static bool init(State& state, const TimelineFragment& element,
                     TimelineBuilder::AbstractLookBuilder& builder);
    static void emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
    // One vertical band per step in play order; blank without steps.
    static QPixmap icon(const ChaseParams& payload, int width, int height);
};
