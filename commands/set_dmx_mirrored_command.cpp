#include "commands/set_dmx_mirrored_command.h"

#include "commands/project_controller.h"
#include "commands/universe_id_set.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/universe_operations.h"

#include "model/controller.h"
#include "model/universe_address.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_recordings.h"
#include "archive/object_ptr.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>

#include <utility>

namespace {

// Local DMX port 1 of the controller: DMX 2.
UniverseAddress secondDmxPort()
{
    return UniverseAddress(OutputDriverType::Dmx, 1);
}

} // namespace

SetDmxMirroredCommand::SetDmxMirroredCommand(bool mirrored, TovikAppEngine& engine,
                                             QUndoCommand* parent)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Set DMX Mirrored"), engine, parent),
      m_mirrored(mirrored), m_universeToDelete(Archive::INVALID_OBJECT),
      m_universeCreated(Archive::INVALID_OBJECT)
{
}

SetDmxMirroredCommand::~SetDmxMirroredCommand() = default;

bool SetDmxMirroredCommand::prepare()
{
    const auto controller = Archive::ConstObjectPtr<Controller>::find(ProjectController::id);
    if (!controller || controller->isDmxMirrored() == m_mirrored)
        return false;
    // A controller that cannot mirror keeps its flag: its DMX 2 universe, and the patch on it,
    // must not be taken away (nor a second one made) for a mirroring that never happens.
    Controller trial(*controller);
    trial.setDmxMirrored(m_mirrored);
    if (trial.isDmxMirrored() != m_mirrored)
        return false;
    m_universeToDelete =
        UsageTracker::findUniverseByAddress(ProjectController::id, secondDmxPort());
    return true;
}

void SetDmxMirroredCommand::beforeExecute()
{
    if (m_universeToDelete == Archive::INVALID_OBJECT)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->select(UniverseIdSet::arrayId, m_universeToDelete, SelectionManager::Deselect);
}

void SetDmxMirroredCommand::doRedo()
{
    if (state == 0) {
        applyFirst();
        m_undoData = Archive::capturePendingEdits();
    } else {
        replay();
    }
}

void SetDmxMirroredCommand::doUndo()
{
    replay();
}

void SetDmxMirroredCommand::replay()
{
    // Applying the recording records what it overwrote: the recording of the way back.
    Archive::applyEditUndoData(m_undoData);
    m_undoData = Archive::capturePendingEdits();
}

void SetDmxMirroredCommand::applyFirst()
{
    auto controller = Archive::ObjectPtr<Controller>::edit(ProjectController::id);
    if (!controller)
        return;
    controller->setDmxMirrored(m_mirrored);
    // Only the universe the flag is about is touched: mirroring without a DMX 2 universe, or
    // ending it while one exists, changes the flag alone.
    if (m_mirrored) {
        if (m_universeToDelete != Archive::INVALID_OBJECT)
            PendaxOperations::removeUniverse(m_universeToDelete);
        return;
    }
    m_universeToDelete = Archive::INVALID_OBJECT;
    if (UsageTracker::findUniverseByAddress(ProjectController::id, secondDmxPort()) ==
        Archive::INVALID_OBJECT)
        m_universeCreated =
            PendaxOperations::createUniverse(std::int32_t(ProjectController::id), secondDmxPort());
}

void SetDmxMirroredCommand::afterCommit()
{
    std::swap(m_universeToDelete, m_universeCreated);
}
