// A patch cache double: the records each case files, by the id they are filed under and by
// universe, and the values of record keys.
#pragma once

#include "operations/patch_cache_access.h"

#include <map>
#include <tuple>

class FiledPatchCache : public PatchCacheAccess
{
public:
    bool hasRecords(std::uint32_t fixtureId) const override { return fixtureRange(fixtureId) != 0; }
    bool hasRecordsForAny(const boost::dynamic_bitset<>& fixtureIds) const override
    {
        for (std::size_t id = fixtureIds.find_first(); id != boost::dynamic_bitset<>::npos;
             id = fixtureIds.find_next(id)) {
            if (hasRecords(std::uint32_t(id)))
                return true;
        }
        return false;
    }
    std::uint32_t countRecords(std::uint32_t elementId, std::uint32_t, std::uint32_t) const override
    {
        std::uint32_t count = 0;
        for (const auto& filed : byUniverse)
            for (const auto& entry : filed.second)
                count += entry.elementId == elementId ? 1 : 0;
        return count;
    }
    PatchRecordContainer recordsOfFixtures(const boost::dynamic_bitset<>& fixtureIds) const override
    {
        PatchRecordContainer records;
        for (const auto& filed : byUniverse)
            for (const auto& entry : filed.second)
                if (entry.fixtureId < fixtureIds.size() && fixtureIds.test(entry.fixtureId))
                    records.insert(entry);
        return records;
    }
    PatchRecordContainer recordsFiledUnder(std::uint32_t id) const override
    {
        const auto found = filedUnder.find(id);
        return found == filedUnder.end() ? PatchRecordContainer() : found->second;
    }
    PatchRecordContainer recordsOfUniverse(std::uint32_t universeId) const override
    {
        const auto found = byUniverse.find(universeId);
        return found == byUniverse.end() ? PatchRecordContainer() : found->second;
    }
    std::int64_t recordKeyValue(std::uint32_t first, std::uint32_t second,
                                std::uint32_t third) const override
    {
        const auto found = keyValues.find(std::make_tuple(first, second, third));
        return found == keyValues.end() ? 0 : found->second;
    }

    // Files the entry under the id and under its universe.
    void file(std::uint32_t id, const PatchRecordContainer::Entry& entry)
    {
        filedUnder[id].insert(entry);
        byUniverse[entry.universeId].insert(entry);
    }

    std::map<std::uint32_t, PatchRecordContainer> filedUnder;
    std::map<std::uint32_t, PatchRecordContainer> byUniverse;
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>, std::int64_t> keyValues;

private:
    std::uint32_t fixtureRange(std::uint32_t fixtureId) const
    {
        std::uint32_t count = 0;
        for (const auto& filed : byUniverse)
            for (const auto& entry : filed.second)
                count += entry.fixtureId == fixtureId ? 1 : 0;
        return count;
    }
};

// A fixture entry of the element on the universe.
inline PatchRecordContainer::Entry patchEntry(std::uint32_t fixtureId, std::uint32_t elementId,
                                              std::uint32_t universeId, std::uint16_t address,
                                              std::uint16_t channelCount)
{
    PatchRecordContainer::Entry entry;
    entry.fixtureId = fixtureId;
    entry.elementId = elementId;
    entry.universeId = universeId;
    entry.address = address;
    entry.channelCount = channelCount;
    entry.countedChannels = channelCount;
    return entry;
}
