// What the project operations ask of the project's patch cache: whether a fixture is patched,
// how many patch records a fixture element has, and a copy of the records of some fixtures.
// The output layer's patch cache implements it; the application hands it to the operations
// that need it, and tests hand in doubles.
#pragma once

#include "model/patch_record_container.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

class PatchCacheAccess
{
public:
    virtual ~PatchCacheAccess() = default;

    // The fixture has at least one fixture entry.
    virtual bool hasRecords(std::uint32_t fixtureId) const = 0;
    // True at the first fixture of the set that has a fixture entry; false for an empty set.
    virtual bool hasRecordsForAny(const boost::dynamic_bitset<>& fixtureIds) const = 0;
    // The entries of the element whose patch group equals the given one (any when -1) and,
    // unless the controller is -1, that lie on one of the controller's universes.
    virtual std::uint32_t countRecords(std::uint32_t elementId, std::uint32_t patchGroup,
                                       std::uint32_t controllerId) const = 0;
    // A copy of the entries of every fixture whose bit is set.
    virtual PatchRecordContainer
    recordsOfFixtures(const boost::dynamic_bitset<>& fixtureIds) const = 0;
};
