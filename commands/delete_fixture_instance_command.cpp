#include "commands/delete_fixture_instance_command.h"

#include "commands/operations/fixture_creation_support.h"

#include "operations/id_set_walks.h"
#include "operations/space_operations.h"
#include "output/patch_cache.h"

#include "model/fixture_instance.h"
#include "model/fixture_sampler_mapping.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr std::size_t deletionFixtureBits = 2000;
constexpr std::size_t deletionInstanceBits = 4000;

} // namespace

DeleteFixtureInstanceCommand::DeleteFixtureInstanceCommand(const bitvector& instanceIds,
                                                           TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Delete Fixture"), engine),
      m_instances(instanceIds), m_deleted(deletionFixtureBits), m_kept(deletionFixtureBits)
{
    if (m_instances.size() < deletionInstanceBits)
        m_instances.resize(deletionInstanceBits);
    // Instances removed since the selection was taken are not deleted again.
    for (auto id = m_instances.find_first(); id != bitvector::npos; id = m_instances.find_next(id))
        if (!Archive::findObject<FixtureInstance>(std::uint32_t(id)))
            m_instances.reset(id);
    if (const PatchCache* cache = PatchCache::instance())
        TovikOperations::splitPatchedFixtures(m_instances, *cache, m_kept, m_deleted);
}

DeleteFixtureInstanceCommand::~DeleteFixtureInstanceCommand() = default;

bool DeleteFixtureInstanceCommand::prepare()
{
    if (m_instances.none())
        return false;
    m_spaces = PendaxOperations::spacesOfInstances(m_instances);
    return true;
}

void DeleteFixtureInstanceCommand::doRedo()
{
    if (!stepRuns())
        return;
    m_beforeStep = Records{m_deletion, m_cleaner, m_savedOrder};
    PendaxOperations::deleteFixtures(m_deletion, m_deleted, m_instances, m_rebuilds);
    m_cleaner.removeFromScenesAndMatrices(m_kept, m_rebuilds);
    m_cleaner.removeFromSpaceGroups(m_kept, m_rebuilds);
    m_savedOrder = PendaxOperations::clearFixtureOrder(m_kept);
    collectSpaceWork();
}

void DeleteFixtureInstanceCommand::doUndo()
{
    if (!stepRuns())
        return;
    m_beforeStep = Records{m_deletion, m_cleaner, m_savedOrder};
    PendaxOperations::restoreFixtureOrder(m_savedOrder);
    m_savedOrder.clear();
    m_cleaner.restoreScenesAndMatrices(m_rebuilds);
    m_cleaner.restoreSpaceGroups(m_rebuilds);
    m_cleaner.clear();
    PendaxOperations::restoreDeletedFixtures(m_deletion, m_rebuilds);
    m_deletion.clear();
    collectSpaceWork();
}

void DeleteFixtureInstanceCommand::collectSpaceWork()
{
    FixtureSamplerMapping::updateForSpaces(m_spaces, m_rebuilds);
    PendaxOperations::collectSpaceMaskTimelineOperations(m_spaces, m_rebuilds);
}

void DeleteFixtureInstanceCommand::beforeExecute()
{
    if (state != 1)
        deselectFixturesAndInstances(m_deleted, m_instances);
}

void DeleteFixtureInstanceCommand::afterCommit()
{
    queueRebuilds(m_rebuilds);
}

void DeleteFixtureInstanceCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    m_deletion = m_beforeStep.deletion;
    m_cleaner = m_beforeStep.cleaner;
    m_savedOrder = m_beforeStep.savedOrder;
}
