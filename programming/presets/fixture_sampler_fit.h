// The best fit of a fixture sampler's grid as the presets read it: the sampler's source, the
// fixtures gathered from it (child spaces shifted by their positions), their finest pixel
// pitches and angles, and the centre, size, angle and counts of the grid that covers every
// pixel at that pitch. The fit is the model's one computation (`FixtureSamplerCacheEntry`),
// run afresh for the sampler when the record is made; main thread.
#pragma once

#include "programming/presets/common_value.h"

#include "model/fixture_sampler_cache_entry.h"
#include "model/sampled_fixture.h"

#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <vector>

struct FixtureSamplerFit
{
    // Source kind (5 a group, 45 a space) in the low 32 bits, its id in the high 32 bits.
    static constexpr std::uint64_t noSource = FixtureSamplerCacheEntry::noOwner;

    // Looks the sampler's source up through the installed usage records, gathers its fixtures
    // and computes the fit.
    explicit FixtureSamplerFit(std::uint32_t samplerId);
    explicit FixtureSamplerFit(const FixtureSamplerCacheEntry& computed);

    std::uint64_t source = noSource;
    std::vector<SampledFixture> elements;
    std::uint32_t minPitchX = 0xFFFFFFFFu;
    std::uint32_t minPitchY = 0xFFFFFFFFu;
    CommonValue<std::int32_t> angles;
    QPointF centre;
    QSizeF size{-1.0, -1.0};
    std::int32_t angle = 0;
    std::uint16_t rows = 1;
    std::uint16_t columns = 1;
};
