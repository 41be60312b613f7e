// The 2D Burst effect (218): pulses of the top colour run across a pixel matrix along a contour
// over the background colour, once per cycle. Each pixel's element gets one waveform record per
// channel part whose offset places the pulse where it passes that pixel. The build's matrix loop
// calls `init` once per matrix and `emitTarget` per occupied cell; the templates call `icon`.
#pragma once

#include "programming/presets/contour_geometry.h"
#include "programming/presets/part_span.h"

#include <QPixmap>

#include <cstdint>

class Burst2DParams;
class FixtureModelElement;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class Burst2dPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        std::uint32_t pulseWidth = 0;
        // The unit of the pulse width: the contour's length in pixels for a width in pixels,
        // else 100 (percent).
        double widthUnit = 100.0;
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
        TimelineBuilder::ContourGeometry geometry;
    };

    // False when both colours are transparent, for a shape 2D Burst does not play (after the
    // invalid-shape trap) and for an element without a 2D burst payload.
    static bool init(State& state, const TimelineFragment& element, std::uint32_t matrixWidth,
                     std::uint32_t matrixHeight);
    // The state's contour is read here; the noise contour advances its generator.
    static void emitTarget(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t targetId,
                           const FixtureModelElement& target, std::uint32_t precedence,
                           std::int32_t durationMs, std::int32_t fadeTime, std::int32_t delayTime,
                           TimelineBuilder::AbstractLookBuilder& builder);
    // The pulse over the background along the payload's contour in the payload's shape.
    static QPixmap icon(const Burst2DParams& payload, int width, int height);
};
