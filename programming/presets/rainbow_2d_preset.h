// The 2D Rainbow effect (201): the controller rotates the hue of every cell of a pixel matrix
// through the colour circle, from the start colour's hue at its saturation and brightness, the
// rotation's phase following a contour over the matrix. Intensity and colour temperature stay
// steady. The build's matrix loop calls `init` once per matrix and `emitTarget` per fixture
// element of every cell; the templates call `icon`.
#pragma once

#include "programming/presets/contour_geometry.h"

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class Rainbow2DParams;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class Rainbow2dPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        // Centiseconds.
        std::int32_t cycle = 1;
        bool backwards = false;
        // 16.16, the start colour.
        std::uint32_t hue = 0;
        std::uint32_t saturation = 0;
        std::uint32_t value = 0;
        std::uint32_t ctLevel = 0;
        TimelineBuilder::ContourGeometry geometry;
    };

    // False only for an element without a 2D rainbow payload.
    static bool init(State& state, const TimelineFragment& element, std::uint32_t width,
                     std::uint32_t height);
    // The geometry's Noise kind draws as cells are visited, hence the state is not const.
    static void emitTarget(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t targetId,
                           const FixtureModelElement& target, std::uint32_t precedence,
                           std::int32_t durationMs, std::int32_t fadeTime, std::int32_t delayTime,
                           TimelineBuilder::AbstractLookBuilder& builder);
    // Each pixel in the hue its contour position gives.
    static QPixmap icon(const Rainbow2DParams& payload, int width, int height);
};
