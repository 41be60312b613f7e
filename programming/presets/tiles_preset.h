// The Tiles effect (214): cuts a pixel matrix into tiles (split further at random) and lets every
// tile step through one of several random colour sequences drawn from the gradient, each tile
// from its own offset into the loop. The build's matrix loop calls `init` once per matrix (which
// adds the sequences to the look) and `emitTarget` per fixture element of every cell; the
// templates call `icon`.
#pragma once

#include "programming/presets/tiles_pattern.h"

#include <QPixmap>

#include <cstdint>

class FixtureModelElement;
class TilesParams;
class TimelineFragment;

namespace TimelineBuilder {
class AbstractLookBuilder;
}

class TilesPreset
{
public:
    struct State
    {
        std::int32_t layer = 0;
        TilesPattern pattern;
    };

    // False, adding nothing, for a payload without colour sets, steps or a tile size and for an
    // element without a tiles payload.
    static bool init(State& state, const TimelineFragment& element, std::uint32_t width,
                     std::uint32_t height, TimelineBuilder::AbstractLookBuilder& builder);
    static void emitTarget(const State& state, std::uint32_t x, std::uint32_t y,
                           std::uint32_t targetId, const FixtureModelElement& target,
                           std::uint32_t precedence, std::int32_t durationMs, std::int32_t fadeTime,
                           std::int32_t delayTime, TimelineBuilder::AbstractLookBuilder& builder);
    // The tiles at their first colours' places in the loop; blank for a payload without tiles.
    static QPixmap icon(const TilesParams& payload, int width, int height);
};
