// The Burst effect (12): pulses of the top colour run along the targets over the base colour,
// once per cycle. Each target gets one waveform record per channel part whose offset places the
// pulse where it passes that target; the pulse width (in items or percent) and the speed stretch
// the distance the pulse travels per cycle. The build's emission loops call `init` once per
// element and `emitTarget` per target; the templates call `icon`.
#pragma once

#include "programming/presets/part_span.h"

#include <QPixmap>

#include <cstdint>

class BurstParams;
class FixtureModelElement;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class BurstPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        std::uint32_t pulseWidth = 0;
        // The unit of the pulse width: the item count for a width in items, else 100 (percent).
        std::uint32_t widthUnit = 100;
        // At least 1.
        double speed = 1.0;
        // Centiseconds.
        std::int32_t cycle = 1;
        // Centiseconds, at least 1.
        std::int32_t active = 1;
        std::int32_t phaseOffset = 0;
        std::int32_t waveform = 0;
        bool reverse = false;
        bool backwards = false;
        PresetTemplates::TwoColourParts parts;
    };

    // `targetPositions` is the number of positions the element's targets occupy (the largest
    // ordinal + 1 when they are placed by effect order, else the number of elements). False when
    // both colours are transparent, for a shape Burst does not play (after the invalid-shape
    // trap) and for an element without a burst payload.
    static bool init(State& state, const TimelineFragment& element, std::uint32_t targetPositions);
    static void emitTarget(const State& state, std::uint32_t ordinal, std::uint32_t count,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
    // The pulse over the base colour from top to bottom in the payload's shape.
    static QPixmap icon(const BurstParams& payload, int width, int height);
};
