#include "programming/presets/tiles_pattern.h"

#include "programming/presets/minimal_standard_engine.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t tilesFullHold = 4095;

std::uint32_t tilesCantor(std::uint32_t tx, std::uint32_t ty)
{
    return (tx + ty) * (tx + ty + 1) / 2 + ty;
}

std::int32_t tilesLoop(const PresetFields::Period& period, std::int32_t durationMs)
{
    std::int64_t loop = 0;
    if (period.periodMode) {
        loop = period.periodOrCount < 10 ? 1 : period.periodOrCount / 10;
    } else {
        // A count of 0 counts as one cycle over the element.
        const std::int64_t count = std::max<std::uint32_t>(period.periodOrCount, 1);
        const std::int64_t hundredths = durationMs / 10;
        loop = hundredths < count ? 1 : hundredths / count;
    }
    return std::int32_t(std::min<std::int64_t>(loop, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

TilesPattern::TilesPattern(const TilesParams& params, std::uint32_t gridWidth,
                           std::uint32_t gridHeight, std::int32_t durationMs, bool normalise)
    : payload(params)
{
    const std::int32_t steps = params.stepsPerPeriod;
    const std::int32_t colourSets = params.value1;
    // Without sets, steps or a tile size there is nothing to lay out.
    if (colourSets == 0 || steps == 0 || params.tileWidth == 0 || params.tileHeight == 0)
        return;
    loop = tilesLoop(params.period, durationMs);
    if (loop < steps) {
        stepsUsed = 1;
        holdRatio = std::int32_t(tilesFullHold);
    } else {
        stepsUsed = steps;
        const std::int64_t stepLength = loop / steps;
        const std::int64_t fade = params.fadeTime / 10;
        // A fade longer than its step (or a negative one) would leave the ratio's range.
        holdRatio = std::int32_t(
            std::clamp((stepLength * tilesFullHold - fade * tilesFullHold) / stepLength,
                       std::int64_t(0), tilesFullHold));
    }
    PresetTemplates::MinimalStandardEngine generator(params.value3);
    sets.assign(std::size_t(colourSets), {});
    setLevels.assign(std::size_t(colourSets), {});
    for (std::int32_t s = 0; s < colourSets; ++s) {
        for (std::int32_t i = 0; i < stepsUsed; ++i) {
            const auto position = std::uint16_t(generator.uniform(0, 65535));
            std::uint32_t level = 0;
            const RGBData colour = params.gradient.colourAt(position, normalise, &level);
            if (!normalise)
                level =
                    std::uint32_t(std::max({colour.red, colour.green, colour.blue})) * 65536 / 255;
            sets[std::size_t(s)].push_back(colour);
            setLevels[std::size_t(s)].push_back(std::int32_t(level));
        }
    }
    tilesAcross = std::int32_t((gridWidth + params.tileWidth - 1) / params.tileWidth);
    tilesDown = std::int32_t((gridHeight + params.tileHeight - 1) / params.tileHeight);
    const std::int64_t diagonal = std::int64_t(tilesAcross) + tilesDown;
    pairCount = std::int32_t(diagonal * (diagonal - 1) / 2);
    tileRandoms.reserve(std::size_t(pairCount));
    for (std::int32_t i = 0; i < pairCount; ++i)
        tileRandoms.push_back(std::uint32_t(generator.uniform(0, 65535)));
}

std::uint32_t TilesPattern::tileIndex(std::uint32_t x, std::uint32_t y) const
{
    if (!isValid())
        return noTile;
    std::uint32_t tx = x / payload.tileWidth;
    std::uint32_t ty = y / payload.tileHeight;
    if (tx >= std::uint32_t(tilesAcross) || ty >= std::uint32_t(tilesDown))
        return noTile;
    std::uint32_t index = tilesCantor(tx, ty);
    if (payload.value2 == 0)
        return index;
    // A tile whose random value has bit 0 set is halved, alternately across and down from the
    // direction bit 1 chooses; the half bit 2 selects keeps the index, the other takes a
    // neighbour's, level by level.
    std::uint32_t w = payload.tileWidth;
    std::uint32_t h = payload.tileHeight;
    std::uint32_t remaining = payload.value2;
    bool byColumns = (tileRandoms[index] & 0x2) != 0;
    for (;;) {
        --remaining;
        const std::uint32_t r = tileRandoms[index];
        if ((r & 0x1) == 0)
            break;
        const bool half = (r & 0x4) != 0;
        if (byColumns) {
            const std::uint32_t oldWidth = w;
            w >>= 1;
            if ((x % oldWidth >= w) == half)
                break;
            ++tx;
            byColumns = false;
        } else {
            const std::uint32_t oldHeight = h;
            h >>= 1;
            if ((y % oldHeight >= h) == half)
                break;
            ++ty;
            byColumns = true;
        }
        index = tilesCantor(tx, ty) % std::uint32_t(pairCount);
        if (remaining == 0 || w == 0 || h == 0)
            break;
    }
    return index;
}
