#include "model/fixture_sampler_cache.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include <array>

namespace {

std::array<std::shared_ptr<const FixtureSamplerCacheEntry>, FixtureSamplerCache::slotCount>&
samplerCacheSlots()
{
    static std::array<std::shared_ptr<const FixtureSamplerCacheEntry>,
                      FixtureSamplerCache::slotCount>
        samplerSlots;
    return samplerSlots;
}

} // namespace

std::shared_ptr<const FixtureSamplerCacheEntry>
FixtureSamplerCache::getEntry(std::uint32_t samplerId)
{
    if (samplerId >= slotCount)
        return std::make_shared<const FixtureSamplerCacheEntry>(samplerId);
    auto& slot = samplerCacheSlots()[samplerId];
    if (!slot)
        slot = std::make_shared<const FixtureSamplerCacheEntry>(samplerId);
    return slot;
}

FixtureSamplerGeometry FixtureSamplerCache::getGeometry(std::uint32_t samplerId)
{
    const auto sampler = Archive::ConstObjectPtr<FixtureSampler>::findCurrent(samplerId);
    if (sampler && sampler->hasGeometry())
        return sampler->getGeometry();
    return getDefaultGeometry(samplerId);
}

FixtureSampler::Grid FixtureSamplerCache::getGrid(std::uint32_t samplerId)
{
    const auto sampler = Archive::ConstObjectPtr<FixtureSampler>::findCurrent(samplerId);
    if (sampler && sampler->hasGrid())
        return sampler->getGrid();
    return getDefaultGrid(samplerId);
}

FixtureSamplerGeometry FixtureSamplerCache::getDefaultGeometry(std::uint32_t samplerId)
{
    return getEntry(samplerId)->defaultGeometry();
}

FixtureSampler::Grid FixtureSamplerCache::getDefaultGrid(std::uint32_t samplerId)
{
    return getEntry(samplerId)->defaultGrid();
}

void FixtureSamplerCache::invalidate(std::uint32_t samplerId)
{
    if (samplerId < slotCount)
        samplerCacheSlots()[samplerId].reset();
}

void FixtureSamplerCache::invalidateAll()
{
    for (auto& entry : samplerCacheSlots())
        entry.reset();
}
