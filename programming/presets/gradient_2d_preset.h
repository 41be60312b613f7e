// The 2D Gradient effect (202): spreads a colour gradient over a pixel matrix along a contour,
// steady levels only. Every cell takes the gradient's colour at its contour position; the
// brightness travels on the intensity part and the colour parts carry the hue at full
// brightness. The build's matrix loop calls `init` once per matrix and `emitTarget` per fixture
// element of every cell; the templates call `icon`.
#pragma once

#include "programming/presets/contour_geometry.h"

#include "model/programming/colour_gradient.h"

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class Gradient2DParams;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class Gradient2dPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        TimelineBuilder::ContourGeometry geometry;
        ColourGradient gradient;
    };

    // False only for an element without a 2D gradient payload.
    static bool init(State& state, const TimelineFragment& element, std::uint32_t width,
                     std::uint32_t height);
    // The geometry's Noise kind draws as cells are visited, hence the state is not const.
    static void emitTarget(State& state, std::uint32_t x, std::uint32_t y, std::uint32_t targetId,
                           const FixtureModelElement& target, std::uint32_t precedence,
                           std::int32_t durationMs, std::int32_t fadeTime, std::int32_t delayTime,
                           TimelineBuilder::AbstractLookBuilder& builder);
    // Each pixel in the gradient's colour at its contour position; transparent where that colour
    // is incomplete.
    static QPixmap icon(const Gradient2DParams& payload, int width, int height);
};
