// The base of the application's undo commands: an ArchiveCommand that holds the application
// engine, through which a command reaches the selection, the build and the other services.
//
// It also carries what the commands share. Record and swap: a command whose work is one burst
// of edits captures, inside its transaction, what the step overwrote (captureEdits after the
// first execution's work, swapEdits in every later step) and keeps it once the step committed
// (keepCapturedEdits from afterCommit), so a rolled-back step never loses the stored state. A
// failed step leaves the project as it was while the stack moves on; the next step is then
// skipped (stepRuns answers false), which puts project and stack in step again.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/edit_undo_data.h"

#include <functional>

class TovikAppEngine;
class TovikSelectionManager;

class TovikUndoCommand : public ArchiveCommand
{
public:
    TovikUndoCommand(const QString& text, TovikAppEngine& engine, QUndoCommand* parent = nullptr);
    ~TovikUndoCommand() override;

protected:
    // The engine's selection manager; null while the engine has none (or slot 49 holds another).
    TovikSelectionManager* selectionManager() const;

    // False, once, for the step after a failed one; doRedo and doUndo then do nothing.
    bool stepRuns();
    void onFailure() override;

    // Record and swap, inside the transaction.
    void captureEdits();
    void swapEdits();
    // From afterCommit: the captured versions become the stored undo data.
    void keepCapturedEdits();
    bool hasUndoData() const { return !m_undoData.isEmpty(); }
    // The whole step of a record-and-swap command, for doRedo and doUndo alike: the first
    // execution runs the work and captures, every later one swaps; nothing after a failed step.
    void recordOrSwap(const std::function<void()>& work);

    // Takes the fixtures and then the instances out of the selection, as one selection change.
    void deselectFixturesAndInstances(const bitvector& fixtureIds,
                                      const bitvector& instanceIds) const;
    // Posts ObjectCreatedEvent for the ids to the application object.
    void postObjectCreated(int arrayId, const bitvector& ids) const;
    // Queues a copy of the rebuild set; the set stays filled for the next step.
    static void queueRebuilds(const TimelineBuilder::OperationsMap& rebuilds);

    TovikAppEngine& engine;

private:
    Archive::EditUndoData m_undoData;
    Archive::EditUndoData m_captured;
    bool m_hasCaptured = false;
    bool m_skipNext = false;
};
