// The Wave effect (7): a periodic wave of the top colour over the background colour, its phase
// spread across the targets (or one phase for all). Each target gets one waveform record per
// channel part; the symmetric shapes are centred on the target's phase. The build's emission
// loops call `init` once per element and `emitTarget` per target (at its phase among
// `phaseCount`); the templates call `icon`.
#pragma once

#include "programming/presets/part_span.h"

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class TimelineFragment;
class WaveParams;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class ColourOnColourPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // Every target in one phase.
        bool unison = false;
        // How often the spread repeats over the phases (1 when the loops group the targets).
        double repeats = 1.0;
        // Centiseconds.
        std::int32_t cycle = 1;
        std::int32_t active = 0;
        std::int32_t phaseOffset = 0;
        std::int32_t waveform = 0;
        bool reverse = false;
        bool backwards = false;
        bool invertPulse = false;
        PresetTemplates::TwoColourParts parts;
    };

    // False when both colours are transparent, for a shape outside 1..6 (after the
    // invalid-shape trap) and for an element without a wave payload.
    static bool init(State& state, const TimelineFragment& element);
    static void emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
    // The top colour rising out of the background and back, from top to bottom.
    static QPixmap icon(const WaveParams& payload, int width, int height);
};
