// What a fixture sampler's best fit is computed from, and the fit itself: the sampler's owner,
// the fixtures it samples (with space offsets), their smallest cell sizes and whether they share
// one angle, and from these the default geometry and grid that whatever the user has not set
// falls back to. Built by `FixtureSamplerCache` on first use and rebuilt after every change;
// the effect presets read the same fit.
#pragma once

#include "model/fixture_sampler.h"
#include "model/fixture_sampler_geometry.h"
#include "model/sampled_fixture.h"

#include <QPointF>

#include <cstdint>
#include <set>
#include <vector>

class FixtureSamplerCacheEntry
{
public:
    enum AngleState { NoFixture = 0, MixedAngles = 1, CommonAngle = 2 };
    static constexpr std::uint64_t noOwner = ~std::uint64_t(0);
    // Owner kinds: the typed arrays of groups and spaces.
    static constexpr std::uint32_t spaceGroupOwner = 5;
    static constexpr std::uint32_t spaceOwner = 45;

    // Looks up the sampler's owner (through the installed usage records), gathers the fixtures
    // it samples and computes the best fit.
    explicit FixtureSamplerCacheEntry(std::uint32_t samplerId);

    // Kind in the low 32 bits, object id in the high 32 bits; noOwner when the sampler has none.
    std::uint64_t owner() const { return m_owner; }
    std::uint32_t ownerKind() const { return std::uint32_t(m_owner); }
    std::uint32_t ownerId() const { return std::uint32_t(m_owner >> 32); }

    const std::vector<SampledFixture>& sampledFixtures() const { return m_fixtures; }
    std::uint32_t smallestCellWidth() const { return m_smallestCellWidth; }
    std::uint32_t smallestCellHeight() const { return m_smallestCellHeight; }
    AngleState angleState() const { return m_angleState; }
    // The angle every sampled fixture has; meaningful in the CommonAngle state.
    int commonAngle() const { return m_commonAngle; }

    const FixtureSamplerGeometry& defaultGeometry() const { return m_defaultGeometry; }
    FixtureSampler::Grid defaultGrid() const { return m_defaultGrid; }

    // Gathering: the fixtures that are direct members of a space group, unshifted; the fixtures
    // placed directly in a space, shifted by the offset.
    void addGroup(std::uint32_t groupId);
    void addSpace(std::uint32_t spaceId, const QPointF& offset);

private:
    void append(const SampledFixture& fixture);
    // The space and, recursively, every child space of any type, each child shifted by its
    // location; a space met twice (damaged parent links) is gathered once.
    void addSpaceTree(std::uint32_t spaceId, const QPointF& offset,
                      std::set<std::uint32_t>& visited);
    void computeDefaults();
    void computeEmptyDefaults();

    std::uint64_t m_owner = noOwner;
    std::vector<SampledFixture> m_fixtures;
    std::uint32_t m_smallestCellWidth = 0xFFFFFFFFu;
    std::uint32_t m_smallestCellHeight = 0xFFFFFFFFu;
    int m_commonAngle = 0;
    AngleState m_angleState = NoFixture;
    FixtureSamplerGeometry m_defaultGeometry;
    FixtureSampler::Grid m_defaultGrid;
};
