// What the fixture sampler mapping needs to know of the project's usage records: which object
// owns a sampler, which drawings a fixture has, which fixtures and child spaces a space holds.
// The usage tracker implements it and the application installs it with
// `FixtureSamplerMapping::setUsage`; without one no sampler has an owner.
#pragma once

#include "model/space.h"

#include "archive/const_object_ptr.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

class FixtureSamplerUsageAccess
{
public:
    using Bits = boost::dynamic_bitset<std::uint64_t>;

    virtual ~FixtureSamplerUsageAccess() = default;
    // The owner of a pixel matrix (and of the sampler under the same id): the owner's typed
    // array number in the low 32 bits (5 a space group, 45 a space), its object id in the high
    // 32 bits; all bits set when the id has no owner.
    virtual std::uint64_t findPixelMatrixOwner(std::uint32_t pixelMatrixId) const = 0;
    // Sets the ids of the fixture's drawings in the caller's 4000-bit set.
    virtual void getInstancesOfFixture(std::uint32_t fixtureId, Bits& instances) const = 0;
    // The 2000-bit set of the fixtures placed in the space; mode 0 leaves out its sub-spaces.
    virtual Bits getFixturesInSpace(std::uint32_t spaceId, int mode) const = 0;
    // The 30-bit set of the space's sub-spaces: mode 0 the direct children, with the space
    // itself when includeSelf is set.
    virtual Bits getSubSpaces(std::uint32_t spaceId, int mode, bool includeSelf) const = 0;
    // The space as the calling thread sees it; null when absent.
    virtual Archive::ConstObjectPtr<Space> findSpaceByNumber(std::uint32_t spaceId) const = 0;
};
