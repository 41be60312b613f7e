#include "model/fixture_sampler_mapping.h"

#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler_cache.h"
#include "model/fixture_sampler_cache_entry.h"
#include "model/fixture_sampler_usage_access.h"
#include "model/group.h"
#include "model/space.h"
#include "model/timeline_operations_collector.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QPoint>
#include <QSize>

#include <atomic>
#include <cmath>
#include <set>

namespace {

std::atomic<const FixtureSamplerUsageAccess*> installedSamplerUsage{nullptr};
std::atomic<TimelineOperationsCollector*> installedSamplerCollector{nullptr};

// Timeline row kinds of the keys the mapping reports.
constexpr std::uint8_t samplerGroupRowKind = 3;
constexpr std::uint8_t samplerPixelMatrixRowKind = 4;
constexpr std::uint8_t samplerSpaceRowKind = 22;
constexpr double samplerFixedPointScale = 1.0 / 65536.0;

// A row key: the kind in byte 0, the 16-bit id in bytes 1 (high) and 2 (low).
FixOrGroupKey samplerRowKey(std::uint8_t kind, std::uint32_t id)
{
    return FixOrGroupKey::fromValue(std::uint64_t(kind) | (std::uint64_t((id >> 8) & 0xFFu) << 8) |
                                    (std::uint64_t(id & 0xFFu) << 16));
}

template <class Visit> void forEachSamplerBit(const FixtureSamplerMapping::Bits& bits, Visit visit)
{
    for (auto bit = bits.find_first(); bit != bits.npos; bit = bits.find_next(bit))
        visit(std::uint32_t(bit));
}

FixtureSamplerMapping::Bits samplerSpaceBit(std::uint32_t spaceId)
{
    FixtureSamplerMapping::Bits spaces(FixtureSamplerMapping::spaceSetSize);
    if (spaceId < spaces.size())
        spaces.set(spaceId);
    return spaces;
}

// The spaces with all their ancestors: each space adds itself and walks up its parents until
// there is none or a space already in the set is met.
FixtureSamplerMapping::Bits samplerSpacesWithAncestors(const FixtureSamplerMapping::Bits& spaces)
{
    FixtureSamplerMapping::Bits result(FixtureSamplerMapping::spaceSetSize);
    forEachSamplerBit(spaces, [&](std::uint32_t spaceId) {
        std::uint32_t current = spaceId;
        while (current < result.size() && !result.test(current)) {
            result.set(current);
            const auto space = Archive::ConstObjectPtr<Space>::findCurrent(current);
            if (!space)
                break;
            current = space->getLocation().spaceId;
        }
    });
    return result;
}

void samplerMapSpaceTree(std::uint32_t spaceId, const QTransform& transform, const QPointF& offset,
                         FixtureSampler::Grid grid, FixtureSamplerMapping::Placements& out,
                         std::set<std::uint32_t>& visited)
{
    if (!visited.insert(spaceId).second)
        return;
    FixtureSamplerMapping::mapFixtures(FixtureSamplerMapping::spaceFixtureRecords(spaceId),
                                       transform, offset, grid, out);
    const FixtureSamplerUsageAccess* usage = FixtureSamplerMapping::usage();
    if (usage == nullptr)
        return;
    forEachSamplerBit(usage->getSubSpaces(spaceId, 0, false), [&](std::uint32_t childId) {
        const auto child = usage->findSpaceByNumber(childId);
        if (child && child->getType() == SpaceType::Dependent)
            samplerMapSpaceTree(childId, transform, offset + child->getLocation().position, grid,
                                out, visited);
    });
}

void recordSamplerChanges(std::uint32_t samplerId, std::uint64_t owner,
                          FixtureSamplerMapping::Changes& changes)
{
    TimelineOperationsCollector* collector = installedSamplerCollector.load();
    if (collector == nullptr)
        return;
    collector->collectTimelineOperations(samplerRowKey(samplerPixelMatrixRowKind, samplerId),
                                         changes, false);
    const auto ownerKind = std::uint32_t(owner);
    const auto ownerId = std::uint32_t(owner >> 32);
    if (ownerId == Archive::INVALID_OBJECT)
        return;
    if (ownerKind == FixtureSamplerCacheEntry::spaceGroupOwner)
        collector->collectTimelineOperations(samplerRowKey(samplerGroupRowKind, ownerId), changes,
                                             false);
    else if (ownerKind == FixtureSamplerCacheEntry::spaceOwner)
        collector->collectTimelineOperations(samplerRowKey(samplerSpaceRowKind, ownerId), changes,
                                             false);
}

std::uint64_t samplerOwnerOf(std::uint32_t samplerId)
{
    const FixtureSamplerUsageAccess* usage = installedSamplerUsage.load();
    return usage ? usage->findPixelMatrixOwner(samplerId) : FixtureSamplerCacheEntry::noOwner;
}

} // namespace

namespace FixtureSamplerMapping {

const FixtureSamplerUsageAccess* setUsage(const FixtureSamplerUsageAccess* usage)
{
    return installedSamplerUsage.exchange(usage);
}

const FixtureSamplerUsageAccess* usage()
{
    return installedSamplerUsage.load();
}

TimelineOperationsCollector* setTimelineOperationsCollector(TimelineOperationsCollector* collector)
{
    return installedSamplerCollector.exchange(collector);
}

void updateSampler(std::uint32_t samplerId, Changes& changes)
{
    FixtureSamplerCache::invalidate(samplerId);
    const Placements placements = computePlacements(samplerId);
    const FixtureSampler::Grid grid = FixtureSamplerCache::getGrid(samplerId);
    const auto matrix = Archive::ConstObjectPtr<PixelMatrix>::findCurrent(samplerId);
    if (!matrix)
        return;
    const QSize size(grid.columns, grid.rows);
    if (matrix->getSize() == size && samePlacements(matrix->fixtures(), placements))
        return;
    const auto edited = Archive::ObjectPtr<PixelMatrix>::edit(samplerId);
    edited->clear();
    edited->setSize(size);
    for (const auto& entry : placements)
        edited->addFixture(entry.second);
    recordSamplerChanges(samplerId, samplerOwnerOf(samplerId), changes);
}

void updateForInstance(std::uint32_t instanceId, Changes& changes)
{
    const auto instance = Archive::ConstObjectPtr<FixtureInstance>::findCurrent(instanceId);
    if (instance)
        updateForSpace(instance->getSpaceId(), changes);
}

void updateForSpace(std::uint32_t spaceId, Changes& changes)
{
    updateForSpaces(samplerSpaceBit(spaceId), changes);
}

void updateForSpaces(const Bits& spaces, Changes& changes)
{
    forEachSamplerBit(samplerSpacesWithAncestors(spaces),
                      [&](std::uint32_t spaceId) { updateSpaceSampler(spaceId, changes); });
    updateGroupSamplers(findSpaceGroups(spaces), changes);
}

void updateForInstances(const Bits& instances, Changes& changes)
{
    Bits spaces(spaceSetSize);
    forEachSamplerBit(instances, [&](std::uint32_t instanceId) {
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::findCurrent(instanceId);
        if (instance && instance->getSpaceId() < spaces.size())
            spaces.set(instance->getSpaceId());
    });
    updateForSpaces(spaces, changes);
}

void updateSpaceSet(const Bits& spaces, Changes& changes)
{
    forEachSamplerBit(spaces, [&](std::uint32_t spaceId) { updateSpaceSampler(spaceId, changes); });
    updateGroupSamplers(findSpaceGroups(spaces), changes);
}

void updateSpaceAndGroups(std::uint32_t spaceId, Changes& changes)
{
    updateSpaceSampler(spaceId, changes);
    updateGroupSamplers(findSpaceGroupsOf(spaceId), changes);
}

void updateSpaceSampler(std::uint32_t spaceId, Changes& changes)
{
    const auto space = Archive::ConstObjectPtr<Space>::findCurrent(spaceId);
    if (space && space->getPixelMatrixId() != Archive::INVALID_OBJECT)
        updateSampler(space->getPixelMatrixId(), changes);
}

void updateGroupSampler(std::uint32_t groupId, Changes& changes)
{
    const auto group = Archive::ConstObjectPtr<Group>::findCurrent(groupId);
    if (group && group->isSpaceGroup() && group->getPixelMatrixId() != Archive::INVALID_OBJECT)
        updateSampler(group->getPixelMatrixId(), changes);
}

void updateGroupSamplers(const Bits& groups, Changes& changes)
{
    forEachSamplerBit(groups, [&](std::uint32_t groupId) { updateGroupSampler(groupId, changes); });
}

void updateAll()
{
    FixtureSamplerCache::invalidateAll();
    std::vector<std::uint32_t> samplers;
    auto it = Archive::ObjectIterator<FixtureSampler>::withPendingEdits();
    while (it.next())
        samplers.push_back(it.id());
    Changes discarded;
    for (std::uint32_t samplerId : samplers)
        updateSampler(samplerId, discarded);
}

Bits findSpaceGroups(const Bits& spaces)
{
    Bits groups(spaceGroupSetSize);
    auto it = Archive::ObjectIterator<Group>::withPendingEdits();
    while (it.next()) {
        const Group& group = *it.get();
        const std::uint32_t spaceId = group.getSpaceId();
        if (group.isSpaceGroup() && spaceId < spaces.size() && spaces.test(spaceId) &&
            it.id() < groups.size())
            groups.set(it.id());
    }
    return groups;
}

Bits findSpaceGroupsOf(std::uint32_t spaceId)
{
    return findSpaceGroups(samplerSpaceBit(spaceId));
}

Placements computePlacements(std::uint32_t samplerId)
{
    Placements out;
    const std::uint64_t owner = samplerOwnerOf(samplerId);
    const auto ownerKind = std::uint32_t(owner);
    const auto ownerId = std::uint32_t(owner >> 32);
    if (ownerId == Archive::INVALID_OBJECT ||
        (ownerKind != FixtureSamplerCacheEntry::spaceGroupOwner &&
         ownerKind != FixtureSamplerCacheEntry::spaceOwner))
        return out;
    const FixtureSampler::Grid grid = FixtureSamplerCache::getGrid(samplerId);
    const QTransform transform =
        samplerTransform(FixtureSamplerCache::getGeometry(samplerId), grid);
    if (ownerKind == FixtureSamplerCacheEntry::spaceGroupOwner)
        mapFixtures(groupFixtureRecords(ownerId), transform, QPointF(), grid, out);
    else
        mapSpaceFixtures(ownerId, transform, QPointF(), grid, out);
    return out;
}

QTransform samplerTransform(const FixtureSamplerGeometry& geometry, FixtureSampler::Grid grid)
{
    const double width = geometry.size.width();
    const double height = geometry.size.height();
    QTransform transform;
    transform.scale(double(grid.columns) / width, double(grid.rows) / height);
    transform.translate(width * 0.5, height * 0.5);
    transform.rotate(-geometry.angle);
    transform.translate(-geometry.centre.x(), -geometry.centre.y());
    return transform;
}

bool samePlacements(const Placements& a, const Placements& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second != j->second)
            return false;
    }
    return true;
}

Records fixtureRecords(const Bits& fixtures)
{
    Records records;
    const FixtureSamplerUsageAccess* samplerUsage = usage();
    if (samplerUsage == nullptr)
        return records;
    forEachSamplerBit(fixtures, [&](std::uint32_t fixtureId) {
        const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId);
        if (!fixture)
            return;
        Bits instanceIds(instanceSetSize);
        samplerUsage->getInstancesOfFixture(fixtureId, instanceIds);
        std::vector<Archive::ConstObjectPtr<FixtureInstance>> drawings;
        forEachSamplerBit(instanceIds, [&](std::uint32_t instanceId) {
            auto instance = Archive::ConstObjectPtr<FixtureInstance>::findCurrent(instanceId);
            if (instance)
                drawings.push_back(std::move(instance));
        });
        if (drawings.empty())
            return;
        if (fixture->visibleElementIds().size() <= 1) {
            QPointF sum;
            std::uint64_t widths = 0, heights = 0;
            for (const auto& drawing : drawings) {
                sum += drawing->getPosition();
                widths += drawing->getWidth();
                heights += drawing->getHeight();
            }
            const auto count = drawings.size();
            records.push_back(SampledFixture{fixtureId, sum / double(count), 0,
                                             std::uint32_t(widths / count),
                                             std::uint32_t(heights / count)});
        } else if (drawings.size() == 1) {
            const auto& drawing = drawings.front();
            records.push_back(SampledFixture{fixtureId, drawing->getPosition(), drawing->getAngle(),
                                             drawing->getWidth(), drawing->getHeight()});
        }
    });
    return records;
}

Records groupFixtureRecords(std::uint32_t groupId)
{
    Bits fixtures(fixtureSetSize);
    const auto group = Archive::ConstObjectPtr<Group>::findCurrent(groupId);
    if (group) {
        for (const FixOrGroupKey& member : group->members()) {
            const bool sampled = member.kind() == FixOrGroupKey::Fixture ||
                                 member.kind() == FixOrGroupKey::DaliFixture;
            if (sampled && member.id() < fixtures.size())
                fixtures.set(member.id());
        }
    }
    return fixtureRecords(fixtures);
}

Records spaceFixtureRecords(std::uint32_t spaceId)
{
    const FixtureSamplerUsageAccess* samplerUsage = usage();
    if (samplerUsage == nullptr)
        return Records();
    return fixtureRecords(samplerUsage->getFixturesInSpace(spaceId, 0));
}

QPolygonF fixtureFootprint(const SampledFixture& fixture)
{
    const auto object = Archive::ConstObjectPtr<Fixture>::findCurrent(fixture.fixtureId);
    if (!object)
        return QPolygonF();
    const auto model = Archive::ConstObjectPtr<FixtureModel>::findCurrent(object->fixtureModelId());
    if (!model)
        return QPolygonF();
    const auto extent = model->spec().geometryExtent();
    const double halfWidth = double(fixture.cellWidth) * (extent.first - 1.0) * 0.5;
    const double halfHeight = double(fixture.cellHeight) * (extent.second - 1.0) * 0.5;
    QTransform place;
    place.translate(fixture.position.x(), fixture.position.y());
    place.rotate(fixture.angle);
    return place.map(QPolygonF(QRectF(-halfWidth, -halfHeight, 2.0 * halfWidth, 2.0 * halfHeight)));
}

void mapFixtures(const Records& records, const QTransform& transform, const QPointF& offset,
                 FixtureSampler::Grid grid, Placements& out)
{
    for (const SampledFixture& record : records) {
        const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(record.fixtureId);
        if (!fixture || fixture->daliType() != Fixture::notDali)
            continue;
        const auto model =
            Archive::ConstObjectPtr<FixtureModel>::findCurrent(fixture->fixtureModelId());
        if (!model)
            continue;
        const auto extent = model->spec().geometryExtent();
        QTransform place;
        const QPointF at = record.position + offset;
        place.translate(at.x(), at.y());
        place.rotate(record.angle);
        place.scale(record.cellWidth, record.cellHeight);
        place.translate(0.5 - extent.first * 0.5, 0.5 - extent.second * 0.5);
        place.scale(samplerFixedPointScale, samplerFixedPointScale);
        const QTransform toCell = place * transform;
        const auto& elementIds = fixture->visibleElementIds();
        const auto& geometry = model->spec().geometry;
        for (std::size_t i = 0; i < elementIds.size() && i < geometry.size(); ++i) {
            const QPointF cell = toCell.map(QPointF(geometry[i].first, geometry[i].second));
            // Also refuses the non-finite results of a degenerate geometry.
            if (!(cell.x() >= 0.0 && cell.x() < grid.columns && cell.y() >= 0.0 &&
                  cell.y() < grid.rows))
                continue;
            const QPoint position(int(std::floor(cell.x())), int(std::floor(cell.y())));
            const PixmatFixtureInfo::Key key(record.fixtureId, elementIds[i]);
            auto placed = out.try_emplace(key, record.fixtureId, elementIds[i], position);
            if (!placed.second) {
                placed.first->second.position = position;
                placed.first->second.angle = 0;
                placed.first->second.markDirty();
            }
        }
    }
}

void mapSpaceFixtures(std::uint32_t spaceId, const QTransform& transform, const QPointF& offset,
                      FixtureSampler::Grid grid, Placements& out)
{
    std::set<std::uint32_t> visited;
    samplerMapSpaceTree(spaceId, transform, offset, grid, out, visited);
}

} // namespace FixtureSamplerMapping
