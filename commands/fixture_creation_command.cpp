#include "commands/fixture_creation_command.h"

#include "commands/operations/fixture_creation_support.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "operations/space_operations.h"
#include "project/fixture_library_access.h"

#include "model/fixture_model.h"
#include "model/fixture_sampler_mapping.h"

#include <boost/dynamic_bitset.hpp>

#include "zelkor_core/app/selection_manager.h"

namespace {

constexpr Archive::ArrayId createdFixturesArray = 2;
constexpr Archive::ArrayId fixtureModelsArray = 34;
constexpr std::size_t fixtureModelBits = 64;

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

const FixtureModel* FixtureCreationCommand::prepareLibraryModel(const FixtureModelKey& key)
{
    m_libraryKey = FixtureModelKey();
    const FixtureLibraryAccess* library = FixtureLibraryAccess::instance();
    const FixtureModel* model = library ? library->findFixtureModel(key) : nullptr;
    if (!model || UsageTracker::findFixtureModel(key) != Archive::INVALID_OBJECT)
        return nullptr;
    const std::size_t functions = PendaxOperations::missingModelFunctions(*model).count();
    if (!PendaxOperations::checkCapacity(fixtureModelsArray, 1) ||
        (functions > 0 && !PendaxOperations::checkFunctionCapacity(functions)))
        return nullptr;
    m_libraryKey = key;
    return model;
}

void FixtureCreationCommand::addLibraryModel()
{
    const FixtureLibraryAccess* library = FixtureLibraryAccess::instance();
    const FixtureModel* model = library ? library->findFixtureModel(m_libraryKey) : nullptr;
    if (model && UsageTracker::findFixtureModel(m_libraryKey) == Archive::INVALID_OBJECT)
        m_addedModelId = PendaxOperations::addFixtureModel(*library, *model);
}

void FixtureCreationCommand::doRedo()
{
    if (!stepRuns() || m_inert)
        return;
    if (state == 0) {
        if (m_libraryKey.isValid())
            addLibraryModel();
        createFirst();
    } else {
        // The model goes back first: the fixtures refer to it.
        PendaxOperations::restoreFixtureModels(m_removedModels);
        TovikOperations::redoFixtureCreation(created, rebuilds, m_cleaner);
    }
    collectSpaceWork();
}

void FixtureCreationCommand::doUndo()
{
    if (!stepRuns() || m_inert)
        return;
    TovikOperations::undoFixtureCreation(created, m_cleaner, rebuilds);
    // Once its fixtures and their default group are gone, nothing refers to the added model.
    if (m_addedModelId < fixtureModelBits) {
        boost::dynamic_bitset<> ids(fixtureModelBits);
        ids.set(m_addedModelId);
        PendaxOperations::removeFixtureModels(ids, m_removedModels);
    }
    collectSpaceWork();
}

void FixtureCreationCommand::collectSpaceWork()
{
    FixtureSamplerMapping::updateForSpace(instanceTemplate.spaceId, rebuilds);
    PendaxOperations::collectSpaceTimelineOperations(instanceTemplate.spaceId, rebuilds);
}

void FixtureCreationCommand::beforeExecute()
{
    m_removedModelsBefore = m_removedModels;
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
    // The rolled-back step took no model out of the project, nor put one back.
    m_removedModels = m_removedModelsBefore;
    // A rolled-back first execution leaves a record of objects that do not exist: the command
    // stays on the stack, but no undo or redo operation may run on that record.
    if (state == 0) {
        created = PendaxOperations::CreatedFixtures();
        m_cleaner.clear();
        m_addedModelId = Archive::INVALID_OBJECT;
        m_inert = true;
    }
}
