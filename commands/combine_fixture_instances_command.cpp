#include "commands/combine_fixture_instances_command.h"

#include "commands/operations/fixture_creation_support.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/fixture_cleaner.h"
#include "operations/id_set_walks.h"
#include "operations/space_operations.h"
#include "output/patch_cache.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_sampler_mapping.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr std::size_t combinedFixtureBits = 2000;
constexpr std::size_t combinedInstanceBits = 4000;

} // namespace

CombineFixtureInstancesCommand::CombineFixtureInstancesCommand(const bitvector& instanceIds,
                                                               std::uint32_t targetFixtureId,
                                                               TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Combine Fixture Instances"), engine),
      m_instanceIds(instanceIds), m_selectedInstanceIds(combinedInstanceBits),
      m_fixtureId(targetFixtureId), m_spaceId(UsageTracker::getContainingSpace(targetFixtureId)),
      m_unpatchedSourceIds(combinedFixtureBits), m_patchedSourceIds(combinedFixtureBits)
{
    m_instanceIds.resize(combinedInstanceBits);
}

CombineFixtureInstancesCommand::~CombineFixtureInstancesCommand() = default;

bool CombineFixtureInstancesCommand::prepare()
{
    const PatchCache* cache = PatchCache::instance();
    if (!cache || !Archive::findObject<Fixture>(m_fixtureId))
        return false;
    // Instances removed since the selection was taken are not combined.
    for (auto id = m_instanceIds.find_first(); id != bitvector::npos;
         id = m_instanceIds.find_next(id))
        if (!Archive::findObject<FixtureInstance>(std::uint32_t(id)))
            m_instanceIds.reset(id);
    bitvector covered(combinedFixtureBits);
    PendaxOperations::wholeFixturesOfInstances(m_instanceIds, covered);
    for (auto id = m_instanceIds.find_first(); id != bitvector::npos;
         id = m_instanceIds.find_next(id)) {
        const auto instance = Archive::findObject<FixtureInstance>(std::uint32_t(id));
        if (instance->getSpaceId() != m_spaceId)
            return false;
        const std::uint32_t fixtureId = instance->getFixtureId();
        if (fixtureId == m_fixtureId || fixtureId >= covered.size() || !covered.test(fixtureId))
            continue;
        (cache->hasRecords(fixtureId) ? m_patchedSourceIds : m_unpatchedSourceIds).set(fixtureId);
    }
    return true;
}

void CombineFixtureInstancesCommand::beforeExecute()
{
    TovikSelectionManager* selection = selectionManager();
    if (!selection)
        return;
    m_selectedInstanceIds = selection->selection(4);
    m_selectedInstanceIds.resize(combinedInstanceBits);
    m_selectedInstanceIds &= m_instanceIds;
    selection->lock();
    selection->selectFixtureInstances(m_instanceIds, SelectionManager::Deselect);
    if (state != 1)
        selection->selectFixtures(m_unpatchedSourceIds, SelectionManager::Deselect);
    selection->unlock();
}

void CombineFixtureInstancesCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    combine();
    captureEdits();
}

void CombineFixtureInstancesCommand::combine()
{
    for (auto id = m_instanceIds.find_first(); id != bitvector::npos;
         id = m_instanceIds.find_next(id))
        TovikOperations::reassignFixtureInstance(m_fixtureId, std::uint32_t(id));
    PendaxOperations::collectSpaceTimelineOperations(m_spaceId, m_rebuilds);
    TovikOperations::deleteUnplacedFixtures(m_unpatchedSourceIds, m_rebuilds);
    if (m_patchedSourceIds.any()) {
        PendaxOperations::FixtureCleaner cleaner;
        cleaner.removeFromScenesAndMatrices(m_patchedSourceIds, m_rebuilds);
        cleaner.removeFromSpaceGroups(m_patchedSourceIds, m_rebuilds);
    }
    FixtureSamplerMapping::updateSpaceAndGroups(m_spaceId, m_rebuilds);
}

void CombineFixtureInstancesCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void CombineFixtureInstancesCommand::afterCommit()
{
    keepCapturedEdits();
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectFixtureInstances(m_selectedInstanceIds, SelectionManager::ClearAndSelect);
    queueRebuilds(m_rebuilds);
}
