// The Random effect (2): every target steps through one table of colours (the payload's colour
// list, drawn from its first colour and seed when the template is edited), holding each for its
// share of the cycle and fading to the next; the steps are spread over the targets' phases. The
// intensity stays at the first colour's brightness. The build's grouped loop calls `init` once
// per element (which adds the table to the look) and `emitTarget` per target; the templates call
// `icon`.
#pragma once

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class RandomParams;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class RandomPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // 0 all targets together, 1 staggered starts.
        std::uint16_t spreadMode = 0;
        bool forward = false;
        // 16.16: the first colour's brightness.
        std::uint32_t value = 0;
        // The colour table's index in the look.
        std::int32_t sequence = 0;
        // Centiseconds.
        std::int32_t cycle = 1;
        // The held share of each step, 0..4095.
        std::int32_t holdRatio = 4095;
    };

    // False, adding nothing, when no colour is used (a colour count of 0 or an empty list; the
    // count is limited to the list) and for an element without a random payload.
    static bool init(State& state, const TimelineFragment& element,
                     TimelineBuilder::AbstractLookBuilder& builder);
    static void emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
    // A band per colour used; blank when none is.
    static QPixmap icon(const RandomParams& payload, int width, int height);
};
