#include "commands/fixture_creation_command.h"

#include "commands/operations/fixture_creation_support.h"

#include "appengine/tovik_selection_manager.h"
#include "operations/space_operations.h"

#include "model/fixture_sampler_mapping.h"

#include "zelkor_core/app/selection_manager.h"

namespace {

constexpr Archive::ArrayId createdFixturesArray = 2;

} // namespace

FixtureCreationCommand::FixtureCreationCommand(const QString& text, TovikAppEngine& engine,
                                               bool emptiesRebuilds)
    : TovikUndoCommand(text, engine), m_emptiesRebuilds(emptiesRebuilds)
{
}

FixtureCreationCommand::~FixtureCreationCommand() = default;

bitvector FixtureCreationCommand::createdFixtureIds() const
{
    return PendaxOperations::createdFixtureIds(created);
}

void FixtureCreationCommand::doRedo()
{
    if (!stepRuns() || m_inert)
        return;
    if (state == 0)
        createFirst();
    else
        TovikOperations::redoFixtureCreation(created, rebuilds, m_cleaner);
    collectSpaceWork();
}

void FixtureCreationCommand::doUndo()
{
    if (!stepRuns() || m_inert)
        return;
    TovikOperations::undoFixtureCreation(created, m_cleaner, rebuilds);
    collectSpaceWork();
}

void FixtureCreationCommand::collectSpaceWork()
{
    FixtureSamplerMapping::updateForSpace(instanceTemplate.spaceId, rebuilds);
    PendaxOperations::collectSpaceTimelineOperations(instanceTemplate.spaceId, rebuilds);
}

void FixtureCreationCommand::beforeExecute()
{
    if (state != 1 || created.fixtures.empty())
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectFixtures(createdFixtureIds(), SelectionManager::Deselect);
}

void FixtureCreationCommand::afterCommit()
{
    if (state == 0 && !created.fixtures.empty()) {
        const bitvector ids = createdFixtureIds();
        if (TovikSelectionManager* selection = selectionManager())
            selection->selectFixtures(ids, SelectionManager::ClearAndSelect);
        postObjectCreated(createdFixturesArray, ids);
    }
    queueRebuilds(rebuilds);
    if (m_emptiesRebuilds)
        rebuilds.clear();
}

void FixtureCreationCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    // A rolled-back first execution leaves a record of objects that do not exist: the command
    // stays on the stack, but no undo or redo operation may run on that record.
    if (state == 0) {
        created = PendaxOperations::CreatedFixtures();
        m_cleaner.clear();
        m_inert = true;
    }
}
