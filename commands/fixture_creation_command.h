// The base of the commands that create fixtures with one instance each in one space ("New
// Fixture", "Create Fixture Array"). A subclass does the first execution's creation; the base
// brings the same objects back on redo and takes them out on undo through the creation record,
// collects the space's sampler and timeline work, deselects the fixtures before an undo, selects
// and announces them after the first execution, and keeps a failed first execution inert. A
// type the project does not hold yet comes from the fixture library with the fixtures: it joins
// the project in the same step and leaves it again on undo.
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/fixture_cleaner.h"
#include "operations/fixture_creation.h"
#include "operations/fixture_model_operations.h"

#include "model/fixture_instance_settings.h"
#include "model/fixture_model_key.h"

class FixtureModel;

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

    // The first execution's work: fills created and rebuilds. A model taken from the library
    // is in the project by then.
    virtual void createFirst() = 0;

    // For prepare, when the project lacks the type: the library's model of the key, which the
    // step then adds to the project before the fixtures. Null when the library lacks it too, or
    // when the project has no room for another model and its functions (after the message).
    const FixtureModel* prepareLibraryModel(const FixtureModelKey& key);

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
    void addLibraryModel();

    PendaxOperations::FixtureCleaner m_cleaner;
    const bool m_emptiesRebuilds;
    // Set by a failed first execution: nothing was created, so no later step has work.
    bool m_inert = false;
    // The type the step takes from the library (invalid for a type of the project), the id it
    // got and, while undone, the model out of the project.
    FixtureModelKey m_libraryKey;
    std::uint32_t m_addedModelId = Archive::INVALID_OBJECT;
    PendaxOperations::RemovedFixtureModels m_removedModels;
    // What the list held before the step, for a step that is rolled back.
    PendaxOperations::RemovedFixtureModels m_removedModelsBefore;
};
