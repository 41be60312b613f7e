#include "commands/delete_fixtures_command.h"

#include "appengine/usage_tracker.h"
#include "operations/fixture_deletion.h"
#include "operations/patch_operations.h"
#include "operations/space_operations.h"
#include "output/patch_cache.h"

#include "model/fixture.h"
#include "model/fixture_sampler_mapping.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr std::size_t deletedFixtureBits = 2000;
constexpr std::size_t deletedInstanceBits = 4000;
constexpr std::size_t deletedSpaceBits = 30;

} // namespace

DeleteFixturesCommand::DeleteFixturesCommand(const bitvector& fixtureIds, TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Delete Fixtures"), engine),
      m_fixtureIds(fixtureIds)
{
}

DeleteFixturesCommand::~DeleteFixturesCommand() = default;

bool DeleteFixturesCommand::prepare()
{
    m_fixtureIds.resize(deletedFixtureBits);
    // Fixtures removed since the selection was taken are not deleted again.
    for (auto id = m_fixtureIds.find_first(); id != bitvector::npos;
         id = m_fixtureIds.find_next(id))
        if (!Archive::findObject<Fixture>(std::uint32_t(id)))
            m_fixtureIds.reset(id);
    if (m_fixtureIds.none())
        return false;
    m_instanceIds = bitvector(deletedInstanceBits);
    UsageTracker::getInstancesOfFixtures(m_fixtureIds, m_instanceIds);
    m_spaceIds = bitvector(deletedSpaceBits);
    for (auto id = m_fixtureIds.find_first(); id != bitvector::npos;
         id = m_fixtureIds.find_next(id)) {
        const std::uint32_t spaceId = UsageTracker::getContainingSpace(std::uint32_t(id));
        if (spaceId < deletedSpaceBits)
            m_spaceIds.set(spaceId);
    }
    deselectFixturesAndInstances(m_fixtureIds, m_instanceIds);
    return true;
}

void DeleteFixturesCommand::beforeExecute()
{
    // A redo after an undo removes the fixtures again: whatever selected them since lets go.
    if (state == 2)
        deselectFixturesAndInstances(m_fixtureIds, m_instanceIds);
}

void DeleteFixturesCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    deleteFirst();
    captureEdits();
}

void DeleteFixturesCommand::deleteFirst()
{
    if (const PatchCache* cache = PatchCache::instance())
        PendaxOperations::unpatchFixtures(cache->recordsOfFixtures(m_fixtureIds), nullptr,
                                          m_rebuilds);
    PendaxOperations::FixtureDeletionUndoData deletion;
    PendaxOperations::deleteFixtures(deletion, m_fixtureIds, m_instanceIds, m_rebuilds);
    PendaxOperations::collectSpaceMaskTimelineOperations(m_spaceIds, m_rebuilds);
    FixtureSamplerMapping::updateForSpaces(m_spaceIds, m_rebuilds);
}

void DeleteFixturesCommand::doUndo()
{
    if (stepRuns())
        swapEdits();
}

void DeleteFixturesCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}
