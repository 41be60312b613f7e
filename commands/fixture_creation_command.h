// The base of the commands that create fixtures with one instance each in one space ("New
// Fixture", "Create Fixture Array"). A subclass does the first execution's creation; the base
// brings the same objects back on redo and takes them out on undo through the creation record,
// collects the space's sampler and timeline work, deselects the fixtures before an undo, selects
// and announces them after the first execution, and keeps a failed first execution inert.
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/fixture_cleaner.h"
#include "operations/fixture_creation.h"

#include "model/fixture_instance_settings.h"

class FixtureCreationCommand : public TovikUndoCommand
{
public:
    ~FixtureCreationCommand() override;

    // 2000 bits: the fixtures the first execution created.
    bitvector createdFixtureIds() const;

protected:
    // emptiesRebuilds: the rebuild set is emptied once queued, so each execution queues only
    // its own work.
    FixtureCreationCommand(const QString& text, TovikAppEngine& engine, bool emptiesRebuilds);

    // The first execution's work: fills created and rebuilds.
    virtual void createFirst() = 0;

    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

    FixtureInstanceSettings instanceTemplate;
    PendaxOperations::CreatedFixtures created;
    TimelineBuilder::OperationsMap rebuilds;

private:
    void collectSpaceWork();

    PendaxOperations::FixtureCleaner m_cleaner;
    const bool m_emptiesRebuilds;
    // Set by a failed first execution: nothing was created, so no later step has work.
    bool m_inert = false;
};
