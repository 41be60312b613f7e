// The tile layout and colours of a Tiles effect over one grid (a pixel matrix, or an icon's
// pixels): the grid is cut into rectangular tiles, each tile (or, split at random, each of its
// halves down to a number of levels) takes a random value that picks one of several random
// colour sequences drawn from the gradient and its offset into the loop. Everything comes from
// one generator seeded by the payload, so one payload always gives the same pattern.
#pragma once

#include "model/programming/tiles_params.h"

#include "zelkor_core/rgb_data.h"

#include <cstdint>
#include <vector>

class TilesPattern
{
public:
    // What `tileIndex` answers for a cell outside every tile.
    static constexpr std::uint32_t noTile = 0xFFFFFFFFu;

    // An empty pattern: no tiles.
    TilesPattern() = default;
    // With `normalise` the sequence colours carry their hue at full brightness and their
    // brightness separately. A payload without sets, steps or tile size gives no tiles.
    TilesPattern(const TilesParams& payload, std::uint32_t gridWidth, std::uint32_t gridHeight,
                 std::int32_t durationMs, bool normalise);

    // Whether the payload yields any tiles.
    bool isValid() const { return tilesAcross > 0 && tilesDown > 0 && !sets.empty(); }
    // The tile index of a cell (into `tileRandoms`), or `noTile`.
    std::uint32_t tileIndex(std::uint32_t x, std::uint32_t y) const;

    TilesParams payload;
    std::int32_t tilesAcross = 0;
    std::int32_t tilesDown = 0;
    // Cantor-pairing indices the tile grid can reach.
    std::int32_t pairCount = 0;
    // Colours per sequence actually used.
    std::int32_t stepsUsed = 0;
    // One random value (0..65535) per tile index.
    std::vector<std::uint32_t> tileRandoms;
    // Per sequence its colours and their brightness levels (16.16).
    std::vector<std::vector<RGBData>> sets;
    std::vector<std::vector<std::int32_t>> setLevels;
    // The sequences' indices in the look, filled by the effect.
    std::vector<std::int32_t> sequenceIndices;
    // Centiseconds.
    std::int32_t loop = 1;
    // The held share of each step, 0..4095.
    std::int32_t holdRatio = 4095;
};
