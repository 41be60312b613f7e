#include "commands/copy_fixture_instance_command.h"

#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "operations/fixture_objects.h"
#include "operations/group_operations.h"
#include "operations/id_set_walks.h"
#include "operations/space_operations.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <map>

namespace {

constexpr Archive::ArrayId copiedFixtureArray = 2;
constexpr Archive::ArrayId copiedElementArray = 3;
constexpr Archive::ArrayId copiedInstanceArray = 4;
constexpr std::size_t copiedFixtureBits = 2000;
constexpr std::size_t copiedInstanceBits = 4000;

} // namespace

CopyFixtureInstanceCommand::CopyFixtureInstanceCommand(const bitvector& instanceIds,
                                                       std::uint32_t spaceId, const QPointF& offset,
                                                       TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Copy Fixtures"), engine),
      m_instanceIds(instanceIds), m_spaceId(spaceId), m_offset(offset)
{
    m_instanceIds.resize(copiedInstanceBits);
}

CopyFixtureInstanceCommand::~CopyFixtureInstanceCommand() = default;

bool CopyFixtureInstanceCommand::prepare()
{
    // Instances removed since the drag began are not copied; a removed target takes nothing.
    if (m_spaceId != Archive::INVALID_OBJECT && !Archive::findObject<Space>(m_spaceId))
        return false;
    for (auto id = m_instanceIds.find_first(); id != bitvector::npos;
         id = m_instanceIds.find_next(id))
        if (!Archive::findObject<FixtureInstance>(std::uint32_t(id)))
            m_instanceIds.reset(id);
    bitvector fixtures(copiedFixtureBits);
    PendaxOperations::fixturesOfInstances(m_instanceIds, fixtures);
    std::uint64_t elements = 0;
    for (auto id = fixtures.find_first(); id != bitvector::npos; id = fixtures.find_next(id))
        if (const auto fixture = Archive::findObject<Fixture>(std::uint32_t(id)))
            elements += fixture->elementIds().size();
    return PendaxOperations::checkCapacity(copiedInstanceArray, m_instanceIds.count()) &&
           PendaxOperations::checkCapacity(copiedFixtureArray, fixtures.count()) &&
           PendaxOperations::checkCapacity(copiedElementArray, elements);
}

void CopyFixtureInstanceCommand::beforeExecute()
{
    if (state != 1)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectFixtureInstances(m_instanceIds, SelectionManager::Deselect);
}

void CopyFixtureInstanceCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    copy();
    captureEdits();
}

void CopyFixtureInstanceCommand::copy()
{
    bitvector fixtures(copiedFixtureBits);
    PendaxOperations::fixturesOfInstances(m_instanceIds, fixtures);
    std::map<std::uint32_t, std::uint32_t> copies;
    for (auto id = fixtures.find_first(); id != bitvector::npos; id = fixtures.find_next(id)) {
        const auto source = Archive::findCurrentObject<Fixture>(std::uint32_t(id));
        if (!source)
            continue;
        FixtureSettings settings = PendaxOperations::getFixtureSettings(*source);
        // Forward from the source's number, wrapping to the lowest free one.
        const std::int64_t number =
            UsageTracker::nextFreeId(copiedFixtureArray, settings.number, true);
        if (number <= 0)
            break;
        settings.number = std::uint32_t(number);
        const std::uint32_t copyId = PendaxOperations::createFixtureFromSettings(settings);
        PendaxOperations::addFixtureToDefaultGroup(*Archive::findCurrentObject<Fixture>(copyId),
                                                   m_rebuilds);
        copies.emplace(std::uint32_t(id), copyId);
    }

    GeometryCache local;
    GeometryCache* cache = engineGeometryCache(engine);
    if (!cache)
        cache = &local;
    const bitvector sources = m_instanceIds;
    m_instanceIds = bitvector(copiedInstanceBits);
    for (auto id = sources.find_first(); id != bitvector::npos; id = sources.find_next(id)) {
        const auto source = Archive::findCurrentObject<FixtureInstance>(std::uint32_t(id));
        // With the fixture numbers used up, a fixture may have no copy: its instances stay.
        const auto copy = source ? copies.find(source->getFixtureId()) : copies.end();
        if (copy == copies.end())
            continue;
        FixtureInstanceSettings settings = PendaxOperations::getInstanceSettings(*source);
        settings.spaceId = m_spaceId;
        const QPointF planPoint = cache->mapPoint(source->getLocation()) + m_offset;
        m_instanceIds.set(PendaxOperations::createFixtureInstance(
            copy->second, cache->mapToSpace(planPoint, m_spaceId), settings));
    }
    FixtureSamplerMapping::updateForSpace(m_spaceId, m_rebuilds);
    PendaxOperations::collectSpaceTimelineOperations(m_spaceId, m_rebuilds);
}

void CopyFixtureInstanceCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void CopyFixtureInstanceCommand::afterCommit()
{
    keepCapturedEdits();
    if (state == 0)
        if (TovikSelectionManager* selection = selectionManager())
            selection->selectFixtureInstances(m_instanceIds, SelectionManager::ClearAndSelect);
    queueRebuilds(m_rebuilds);
}
