// The 2D Wave effect (204): a periodic wave of the top colour over the background colour, its
// phase spread along a contour across a pixel matrix. Each pixel's element gets one waveform
// record per channel part. The build's matrix loop calls `init` once per matrix and
// `emitTarget` per occupied cell; the templates call `icon`.
#pragma once

#include "programming/presets/contour_geometry.h"
#include "programming/presets/part_span.h"

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class TimelineFragment;
class Wave2DParams;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class ColourOnColour2dPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // Centiseconds.
        std::int32_t cycle = 1;
        std::int32_t active = 0;
        std::int32_t phaseOffset = 0;
        std::int32_t waveform = 0;
        bool reverse = false;
        bool backwards = false;
        bool invertPulse = false;
        PresetTemplates::TwoColourParts parts;
        TimelineBuilder::ContourGeometry geometry;
    };

    // False when both colours are transparent, for a shape outside 1..6 (after the
    // invalid-shape trap) and for an element without a 2D wave payload.
    static bool init(State& state, const TimelineFragment& element, std::uint32_t matrixWidth,
                     std::uint32_t matrixHeight);
    // The state's contour is read here; the noise contour advances its generator.
    static void emitTarget(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t targetId,
                           const FixtureModelElement& target, std::uint32_t precedence,
                           std::int32_t durationMs, std::int32_t fadeTime, std::int32_t delayTime,
                           TimelineBuilder::AbstractLookBuilder& builder);
    // The wave along the payload's contour in the payload's shape.
    static QPixmap icon(const Wave2DParams& payload, int width, int height);
};
