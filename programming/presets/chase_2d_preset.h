// The 2D Chase effect (209): the pixels of a matrix step through a list of colours along a
// contour. `init` puts the colours into one step table of the cue's look; every pixel's element
// then gets step-table records whose offset follows the pixel's place on the contour. The
// build's matrix loop calls `init` once per matrix and `emitTarget` per occupied cell; the
// templates call `icon`.
#pragma once

#include "programming/presets/contour_geometry.h"

#include <QPixmap>

#include <cstdint>

class Chase2DParams;
class FixtureModelElement;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class Chase2dPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // Centiseconds.
        std::int32_t cycle = 1;
        // The hold part of each step in 1/4095 of the step.
        std::int32_t active = 4095;
        std::int32_t phaseOffset = 0;
        bool reverseDirection = false;
        // The steps play in reverse order.
        bool reverse = false;
        // The step table's index in the cue's look.
        std::int32_t sequence = 0;
        TimelineBuilder::ContourGeometry geometry;
    };

    // Adds the step table to `builder`. False for an element without steps or without a 2D
    // chase payload.
    static bool init(State& state, const TimelineFragment& element, std::uint32_t matrixWidth,
                     std::uint32_t matrixHeight, TimelineBuilder::AbstractLookBuilder& builder);
    // The state's contour is read here; the noise contour advances its generator.
    static void emitTarget(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t targetId,
                           const FixtureModelElement& target, std::uint32_t precedence,
                           std::int32_t durationMs, std::int32_t fadeTime, std::int32_t delayTime,
                           TimelineBuilder::AbstractLookBuilder& builder);
    // Each pixel in the step its contour place and the phase shift select; blank without steps.
    static QPixmap icon(const Chase2DParams& payload, int width, int height);
};
