#include "commands/delete_universes_command.h"

#include "appengine/tovik_selection_manager.h"

#include "commands/universe_id_set.h"

#include "build/build_task.h"
#include "operations/universe_operations.h"
#include "output/patch_cache.h"

#include "model/universe.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>

DeleteUniversesCommand::DeleteUniversesCommand(TovikAppEngine& engine, const bitvector& universeIds,
                                               QUndoCommand* parent)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Delete Universe"), engine, parent),
      m_universes(universeIds)
{
    dropKinetUniverses();
}

DeleteUniversesCommand::DeleteUniversesCommand(TovikAppEngine& engine, std::uint32_t universeId,
                                               QUndoCommand* parent)
    : DeleteUniversesCommand(engine, UniverseIdSet::of({universeId}), parent)
{
}

DeleteUniversesCommand::~DeleteUniversesCommand() = default;

void DeleteUniversesCommand::dropKinetUniverses()
{
    for (auto bit = m_universes.find_first(); bit != bitvector::npos;
         bit = m_universes.find_next(bit)) {
        const auto universe = Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(bit));
        if (universe && universe->address().type() == OutputDriverType::Kinet)
            m_universes.reset(bit);
    }
}

bool DeleteUniversesCommand::prepare()
{
    if (m_universes.none())
        return false;
    PendaxOperations::collectUniversePatchRecords(*PatchCache::instance(), m_universes, m_patch);
    return true;
}

void DeleteUniversesCommand::beforeExecute()
{
    m_beforeStep = Held{m_universes, m_removed, m_priorities};
    if (state == 1)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->select(UniverseIdSet::arrayId, m_universes, SelectionManager::Deselect);
}

void DeleteUniversesCommand::doRedo()
{
    PendaxOperations::unpatchFixtures(m_patch, &m_priorities, m_rebuilds);
    PendaxOperations::removeUniverses(m_universes, m_removed);
    m_universes.reset();
}

void DeleteUniversesCommand::doUndo()
{
    PendaxOperations::restoreUniverses(m_removed, m_universes);
    PendaxOperations::patchFixtures(m_patch, &m_priorities, m_rebuilds);
    m_removed.clear();
}

void DeleteUniversesCommand::afterCommit()
{
    // The requests are kept: every execution queues all of them again.
    const TimelineBuilder::OperationsMap& requests = m_rebuilds;
    BuildTask::queueRebuilds(requests);
}

void DeleteUniversesCommand::onFailure()
{
    m_universes = m_beforeStep.universes;
    m_removed = m_beforeStep.removed;
    m_priorities = m_beforeStep.priorities;
}
