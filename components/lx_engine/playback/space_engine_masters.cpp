// The intensity masters of the spaces: a master of a space dims the space and its dependent
// subtree; each space's level is the product of the masters acting on it.
#include "components/lx_engine/playback/space_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"

#include <algorithm>

void SpaceEngine::initialiseGroupFader(std::uint8_t spaceIndex, GroupFader& fader,
                                       const std::function<void(std::uint32_t)>& attach)
{
    SpaceRecord* record = recordOf(spaceIndex);
    if (record == nullptr)
        return;
    // The masks already hold the dependent subtree's elements.
    for (const std::size_t elementId : Zelkor::setBitIds(*record->mask))
        attach(std::uint32_t(elementId));
    for (const std::size_t elementId : Zelkor::setBitIds(record->daliElements))
        attach(std::uint32_t(elementId));
    record->groupFaders.insert(&fader);
    walkDown(spaceIndex, record->dependants, &SpaceRecord::dependants,
             [&fader](std::uint32_t, SpaceRecord& below) { below.groupFaders.insert(&fader); });
}

void SpaceEngine::cleanupGroupFader(std::uint8_t spaceIndex, GroupFader& fader,
                                    const std::function<void(std::uint32_t)>& detach)
{
    if (SpaceRecord* record = recordOf(spaceIndex)) {
        for (const std::size_t elementId : Zelkor::setBitIds(*record->mask))
            detach(std::uint32_t(elementId));
        for (const std::size_t elementId : Zelkor::setBitIds(record->daliElements))
            detach(std::uint32_t(elementId));
    }
    // The record goes after this: no space may keep it, also one that the master reached
    // through dependants it has since lost.
    for (const std::uint32_t spaceId : m_recordOrder)
        m_records[spaceId]->groupFaders.erase(&fader);
}

void SpaceEngine::clearGroupFaders()
{
    for (const std::uint32_t spaceId : m_recordOrder) {
        SpaceRecord& record = *m_records[spaceId];
        record.groupFaders.clear();
        record.level = fullLevel;
    }
}

void SpaceEngine::setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>& spaces)
{
    for (const std::size_t spaceId : Zelkor::setBitIds(spaces)) {
        if (spaceId >= spaceLimit)
            continue;
        bitvector visited(spaceCount);
        recomputeLevel(std::uint32_t(spaceId), visited);
        if (m_endpoints.test(spaceId) && m_integrations)
            m_integrations->spaceIntensityMasterChanged(std::uint32_t(spaceId));
    }
}

void SpaceEngine::recomputeLevel(std::uint32_t spaceId, bitvector& visited)
{
    visited.set(spaceId);
    SpaceRecord* record = recordOf(spaceId);
    if (record == nullptr)
        return;
    std::int64_t level = fullLevel;
    for (const GroupFader* fader : record->groupFaders)
        level = (std::int64_t(fader->current) * level + 0x8000) >> 16;
    if (level != record->level) {
        record->level = std::int32_t(level);
        const std::int64_t percent = std::clamp<std::int64_t>((level * 100 + 0x8000) >> 16, 0, 100);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states[spaceId].levelPercent = std::uint8_t(percent);
        m_changedSpaces.insert(spaceId);
    }
    // The dependants follow whether this space changed or not.
    for (const std::size_t dependant : Zelkor::setBitIds(record->dependants)) {
        if (dependant < spaceLimit && !visited.test(dependant))
            recomputeLevel(std::uint32_t(dependant), visited);
    }
}
