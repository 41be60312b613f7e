// Keeps the pixel matrices of spaces and space groups in step with their fixtures: a sampler's
// grid, laid over its owner's plan, decides in which cell each element of each sampled fixture
// lands, and after every change of fixtures, drawings, spaces, groups or a sampler the matching
// update recomputes the placements, rewrites the pixel matrix only when they changed and records
// the timelines to rebuild in the caller's change map. Everything runs inside the caller's edit
// transaction on the default database, reading objects as the calling thread sees them.
//
// The usage records and the timeline collector are reached through the interfaces the
// application installs; without usage records no sampler has an owner (its matrix is emptied to
// its grid's size), without a collector the changes are not recorded.
#pragma once

#include "model/fixture_sampler.h"
#include "model/fixture_sampler_geometry.h"
#include "model/pixel_matrix.h"
#include "model/programming/timeline_builder_operations.h"
#include "model/sampled_fixture.h"

#include <boost/dynamic_bitset.hpp>

#include <QPointF>
#include <QPolygonF>
#include <QTransform>

#include <cstdint>
#include <map>
#include <vector>

class FixtureSamplerUsageAccess;
class TimelineOperationsCollector;

namespace FixtureSamplerMapping {

using Bits = boost::dynamic_bitset<std::uint64_t>;
using Changes = std::map<unsigned, TimelineBuilder::Operations>;
using Placements = PixelMatrix::Placements;
using Records = std::vector<SampledFixture>;

// Sizes of the id sets this mapping hands out.
constexpr std::size_t spaceSetSize = 30;
constexpr std::size_t spaceGroupSetSize = 1867;
constexpr std::size_t fixtureSetSize = 2000;
constexpr std::size_t instanceSetSize = 4000;

// Installs the services; each answers the one installed before. Not owned.
const FixtureSamplerUsageAccess* setUsage(const FixtureSamplerUsageAccess* usage);
const FixtureSamplerUsageAccess* usage();
TimelineOperationsCollector* setTimelineOperationsCollector(TimelineOperationsCollector* collector);

// One sampler: drops its cached fit, recomputes its placements and, when they or the grid size
// differ from its pixel matrix, rewrites the matrix and records the matrix's and the owner's
// timelines.
void updateSampler(std::uint32_t samplerId, Changes& changes);
// The space that holds the drawing, as updateForSpace.
void updateForInstance(std::uint32_t instanceId, Changes& changes);
// The samplers of the space and of all its ancestors, then those of the space's groups.
void updateForSpace(std::uint32_t spaceId, Changes& changes);
// The samplers of the spaces and all their ancestors, then those of the given spaces' groups.
void updateForSpaces(const Bits& spaces, Changes& changes);
// updateForSpaces of the spaces that hold the drawings.
void updateForInstances(const Bits& instances, Changes& changes);
// The samplers of the spaces (no ancestors), then those of their groups.
void updateSpaceSet(const Bits& spaces, Changes& changes);
// The space's sampler (no ancestors), then those of its groups.
void updateSpaceAndGroups(std::uint32_t spaceId, Changes& changes);
void updateSpaceSampler(std::uint32_t spaceId, Changes& changes);
// The sampler of a space group; any other group, or one without a sampler, is ignored.
void updateGroupSampler(std::uint32_t groupId, Changes& changes);
void updateGroupSamplers(const Bits& groups, Changes& changes);
// Empties the whole cache and updates every sampler of the database (project activation); the
// changes are not kept.
void updateAll();

// The space groups (1867-bit set) whose space is in the set, or is the space.
Bits findSpaceGroups(const Bits& spaces);
Bits findSpaceGroupsOf(std::uint32_t spaceId);

// The placements the sampler yields now.
Placements computePlacements(std::uint32_t samplerId);
// Plan coordinates to cell coordinates: scale(columns / width, rows / height),
// translate(width / 2, height / 2), rotate(-angle), translate(-centre), in this call order.
QTransform samplerTransform(const FixtureSamplerGeometry& geometry, FixtureSampler::Grid grid);
// Element by element, with the placement equality of pixel matrices.
bool samePlacements(const Placements& a, const Placements& b);

// The records of fixtures, in ascending id order: a fixture of at most one element is sampled at
// the mean of its drawings (angle 0, the mean cell size); one of more elements only when it is
// drawn exactly once, as drawn. Fixtures without drawings give no record.
Records fixtureRecords(const Bits& fixtures);
// The fixtures that are direct members of a space group (fixture and DALI fixture keys).
Records groupFixtureRecords(std::uint32_t groupId);
// The fixtures placed directly in the space.
Records spaceFixtureRecords(std::uint32_t spaceId);
// The corners of the record's footprint on the plan: the span between its outer element cells,
// centred on its position and turned by its angle. Empty when the fixture or its model is
// missing.
QPolygonF fixtureFootprint(const SampledFixture& fixture);

// Places the elements of the records, shifted by the offset, through the transform into the
// cells of the grid; DALI fixtures and records without a model are skipped, and a later record
// takes over the cell of an element already placed.
void mapFixtures(const Records& records, const QTransform& transform, const QPointF& offset,
                 FixtureSampler::Grid grid, Placements& out);
// The fixtures placed in the space, then recursively those of its dependent child spaces, each
// shifted by its location.
void mapSpaceFixtures(std::uint32_t spaceId, const QTransform& transform, const QPointF& offset,
                      FixtureSampler::Grid grid, Placements& out);

} // namespace FixtureSamplerMapping
