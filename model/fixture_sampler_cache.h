// The process-wide table of fixture sampler best fits: one slot per sampler id (the sampler
// capacity, 1830), each empty or holding the `FixtureSamplerCacheEntry` built on its first use.
// It answers a sampler's effective geometry and grid: what the user stored, else the best fit.
// The database is not part of the key: the table serves the project that is open, and the
// mapping and the project activation rebuild it. Used on the main thread only; it takes no lock.
#pragma once

#include "model/fixture_sampler.h"
#include "model/fixture_sampler_cache_entry.h"
#include "model/fixture_sampler_geometry.h"

#include <cstdint>
#include <memory>

class FixtureSamplerCache
{
public:
    static constexpr std::uint32_t slotCount = 1830;

    // The sampler's stored geometry (as the calling thread sees the sampler) when it has one,
    // else the best fit.
    static FixtureSamplerGeometry getGeometry(std::uint32_t samplerId);
    // The sampler's stored grid when it has one, else the best fit.
    static FixtureSampler::Grid getGrid(std::uint32_t samplerId);
    static FixtureSamplerGeometry getDefaultGeometry(std::uint32_t samplerId);
    static FixtureSampler::Grid getDefaultGrid(std::uint32_t samplerId);
    // The entry, built when the slot is empty. An id beyond the table gets an entry built for
    // the call alone.
    static std::shared_ptr<const FixtureSamplerCacheEntry> getEntry(std::uint32_t samplerId);
    // Empties the slot; the next access rebuilds it.
    static void invalidate(std::uint32_t samplerId);
    static void invalidateAll();
};
