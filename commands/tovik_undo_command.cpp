#include "commands/tovik_undo_command.h"

#include "commands/object_created_event.h"

#include "appengine/engine_service.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "build/build_task.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/edit_recordings.h"

#include <QCoreApplication>

#include <utility>

TovikUndoCommand::TovikUndoCommand(const QString& text, TovikAppEngine& engine,
                                   QUndoCommand* parent)
    : ArchiveCommand(text, parent), engine(engine)
{
}

TovikUndoCommand::~TovikUndoCommand() = default;

TovikSelectionManager* TovikUndoCommand::selectionManager() const
{
    auto* access = engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member);
    return access ? dynamic_cast<TovikSelectionManager*>(&access->selectionManager()) : nullptr;
}

bool TovikUndoCommand::stepRuns()
{
    m_hasCaptured = false;
    if (!m_skipNext)
        return true;
    m_skipNext = false;
    return false;
}

void TovikUndoCommand::onFailure()
{
    // The failed step was rolled back but the stack counts it as done: the next step in the
    // other direction must leave the project alone. A skipped step that failed (it only fails
    // after its commit) needs the same again.
    m_hasCaptured = false;
    m_captured = Archive::EditUndoData();
    m_skipNext = !m_skipNext;
}

void TovikUndoCommand::captureEdits()
{
    m_captured = Archive::capturePendingEdits();
    m_hasCaptured = true;
}

void TovikUndoCommand::swapEdits()
{
    Archive::applyEditUndoData(m_undoData);
    captureEdits();
}

void TovikUndoCommand::recordOrSwap(const std::function<void()>& work)
{
    if (!stepRuns())
        return;
    if (state != 0) {
        swapEdits();
        return;
    }
    work();
    captureEdits();
}

void TovikUndoCommand::keepCapturedEdits()
{
    if (!m_hasCaptured)
        return;
    m_undoData = std::move(m_captured);
    m_captured = Archive::EditUndoData();
    m_hasCaptured = false;
}

void TovikUndoCommand::deselectFixturesAndInstances(const bitvector& fixtureIds,
                                                    const bitvector& instanceIds) const
{
    TovikSelectionManager* selection = selectionManager();
    if (!selection)
        return;
    selection->lock();
    selection->selectFixtures(fixtureIds, SelectionManager::Deselect);
    selection->selectFixtureInstances(instanceIds, SelectionManager::Deselect);
    selection->unlock();
}

void TovikUndoCommand::postObjectCreated(int arrayId, const bitvector& ids) const
{
    QObject* target =
        engine.applicationObject() ? engine.applicationObject() : QCoreApplication::instance();
    if (target)
        QCoreApplication::postEvent(target, new ObjectCreatedEvent(arrayId, ids));
}

void TovikUndoCommand::queueRebuilds(const TimelineBuilder::OperationsMap& rebuilds)
{
    BuildTask::queueRebuilds(rebuilds);
}
