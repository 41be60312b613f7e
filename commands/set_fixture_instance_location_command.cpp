#include "commands/set_fixture_instance_location_command.h"

#include "commands/operations/fixture_relocation.h"

#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"
#include "appengine/usage_tracker.h"
#include "operations/fixture_cleaner.h"
#include "operations/space_operations.h"

#include "model/fixture_instance.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr std::size_t locationSpaceBits = 30;
constexpr std::size_t locationFixtureBits = 2000;

QString moveFixtureText()
{
    return QCoreApplication::translate("QObject", "Move Fixture");
}

template <class Visit> void forEachInstance(const bitvector& instanceIds, Visit visit)
{
    for (auto id = instanceIds.find_first(); id != bitvector::npos; id = instanceIds.find_next(id))
        if (const auto instance = Archive::findObject<FixtureInstance>(std::uint32_t(id)))
            visit(std::uint32_t(id), *instance);
}

void setLocationBit(bitvector& bits, std::uint32_t id)
{
    if (id < bits.size())
        bits.set(id);
}

} // namespace

SetFixtureInstanceLocationCommand::SetFixtureInstanceLocationCommand(const bitvector& instanceIds,
                                                                     const QPointF& offset,
                                                                     TovikAppEngine& engine)
    : TovikUndoCommand(moveFixtureText(), engine), m_touchedSpaces(locationSpaceBits)
{
    if (offset == QPointF(0, 0))
        return;
    forEachInstance(instanceIds, [&](std::uint32_t id, const FixtureInstance& instance) {
        m_entries.push_back(
            {id, SpaceLocation(instance.getSpaceId(), instance.getPosition() + offset), false});
    });
}

SetFixtureInstanceLocationCommand::SetFixtureInstanceLocationCommand(const bitvector& instanceIds,
                                                                     std::uint32_t targetSpaceId,
                                                                     const QPointF& offset,
                                                                     TovikAppEngine& engine)
    : TovikUndoCommand(moveFixtureText(), engine), m_targetSpaceId(targetSpaceId),
      m_touchedSpaces(locationSpaceBits)
{
    GeometryCache local;
    GeometryCache* cache = engineGeometryCache(engine);
    if (!cache)
        cache = &local;
    const bool stays = offset == QPointF(0, 0);
    forEachInstance(instanceIds, [&](std::uint32_t id, const FixtureInstance& instance) {
        if (stays && instance.getSpaceId() == targetSpaceId)
            return;
        const QPointF scenePoint = cache->mapPoint(instance.getLocation()) + offset;
        m_entries.push_back({id, cache->locationInSpace(scenePoint, targetSpaceId),
                             targetSpaceId != instance.getSpaceId()});
    });
    m_entries.shrink_to_fit();
}

SetFixtureInstanceLocationCommand::~SetFixtureInstanceLocationCommand() = default;

bool SetFixtureInstanceLocationCommand::prepare()
{
    // A space removed since the drag began takes nothing in.
    return !m_entries.empty() && (m_targetSpaceId == Archive::INVALID_OBJECT ||
                                  Archive::findObject<Space>(m_targetSpaceId));
}

void SetFixtureInstanceLocationCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    move();
    captureEdits();
}

void SetFixtureInstanceLocationCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void SetFixtureInstanceLocationCommand::move()
{
    std::vector<TovikOperations::FixtureRelocation> relocations;
    for (const MoveEntry& entry : m_entries) {
        const auto instance = Archive::findCurrentObject<FixtureInstance>(entry.instanceId);
        if (!entry.spaceChanges || !instance)
            continue;
        UsageTracker::removeFixtureInstanceFromSpace(*instance);
        relocations.push_back(
            {instance->getFixtureId(), instance->getSpaceId(), entry.target.spaceId});
    }
    bitvector moved(locationFixtureBits);
    for (const MoveEntry& entry : m_entries) {
        auto instance = Archive::editObject<FixtureInstance>(entry.instanceId);
        if (!instance)
            continue;
        setLocationBit(m_touchedSpaces, instance->getSpaceId());
        instance->setLocation(entry.target);
        if (!entry.spaceChanges)
            continue;
        UsageTracker::addFixtureInstanceToSpace(*instance);
        setLocationBit(m_touchedSpaces, entry.target.spaceId);
        setLocationBit(moved, instance->getFixtureId());
    }
    // Only the first relocation of each fixture counts.
    TovikOperations::cleanUpRelocatedFixtures(relocations);
    if (moved.any()) {
        PendaxOperations::FixtureCleaner cleaner;
        cleaner.removeFromSpaceGroups(moved, m_rebuilds);
        PendaxOperations::collectSpaceMaskTimelineOperations(m_touchedSpaces, m_rebuilds);
    }
    FixtureSamplerMapping::updateForSpaces(m_touchedSpaces, m_rebuilds);
}

void SetFixtureInstanceLocationCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}
