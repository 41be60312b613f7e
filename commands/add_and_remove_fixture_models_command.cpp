#include "commands/add_and_remove_fixture_models_command.h"

#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "project/fixture_library_access.h"

#include "model/fixture_model.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

constexpr Archive::ArrayId libraryModelArray = 34;
constexpr std::size_t libraryModelBits = 64;

void orBits(boost::dynamic_bitset<>& into, boost::dynamic_bitset<> bits)
{
    if (bits.size() > into.size())
        into.resize(bits.size());
    bits.resize(into.size());
    into |= bits;
}

} // namespace

AddAndRemoveFixtureModelsCommand::AddAndRemoveFixtureModelsCommand(
    const std::vector<FixtureModelKey>& keysToAdd, const std::vector<FixtureModelKey>& keysToRemove,
    TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Configure Fixture Library"), engine),
      m_addedModelIds(libraryModelBits), m_modelIdsToRemove(libraryModelBits),
      m_newFunctionIds(libraryModelBits)
{
    const FixtureLibraryAccess* library = FixtureLibraryAccess::instance();
    for (const FixtureModelKey& key : keysToAdd) {
        const FixtureModel* model = library ? library->findFixtureModel(key) : nullptr;
        if (!model || UsageTracker::findFixtureModel(key) != Archive::INVALID_OBJECT ||
            std::find(m_modelsToAdd.begin(), m_modelsToAdd.end(), key) != m_modelsToAdd.end())
            continue;
        orBits(m_newFunctionIds, PendaxOperations::missingModelFunctions(*model));
        m_modelsToAdd.push_back(key);
    }
    for (const FixtureModelKey& key : keysToRemove) {
        const std::uint32_t id = UsageTracker::findFixtureModel(key);
        if (id < libraryModelBits && !UsageTracker::isReferenced(libraryModelArray, id))
            m_modelIdsToRemove.set(id);
    }
}

AddAndRemoveFixtureModelsCommand::~AddAndRemoveFixtureModelsCommand() = default;

bool AddAndRemoveFixtureModelsCommand::prepare()
{
    if (m_modelsToAdd.empty() && m_modelIdsToRemove.none())
        return false;
    const std::size_t adding = m_modelsToAdd.size();
    const std::size_t removing = m_modelIdsToRemove.count();
    // Removed models hold their ids until the step commits, so the new ones also need ids of
    // their own.
    if (!PendaxOperations::checkCapacity(libraryModelArray,
                                         adding > removing ? adding - removing : 0) ||
        !PendaxOperations::checkCapacity(libraryModelArray, adding))
        return false;
    return m_newFunctionIds.none() ||
           PendaxOperations::checkFunctionCapacity(m_newFunctionIds.count());
}

void AddAndRemoveFixtureModelsCommand::doRedo()
{
    if (!stepRuns() || m_inert)
        return;
    PendaxOperations::RemovedFixtureModels removed;
    PendaxOperations::removeFixtureModels(m_modelIdsToRemove, removed);
    if (state == 0)
        addModels();
    else
        PendaxOperations::restoreFixtureModels(m_setAside);
    m_setAside = std::move(removed);
}

void AddAndRemoveFixtureModelsCommand::addModels()
{
    const FixtureLibraryAccess* library = FixtureLibraryAccess::instance();
    for (const FixtureModelKey& key : m_modelsToAdd) {
        // The library may have changed since the wizard listed the key.
        const FixtureModel* model = library ? library->findFixtureModel(key) : nullptr;
        if (!model || UsageTracker::findFixtureModel(key) != Archive::INVALID_OBJECT)
            continue;
        const std::uint32_t id = PendaxOperations::addFixtureModel(*library, *model);
        if (id < m_addedModelIds.size())
            m_addedModelIds.set(id);
    }
    m_modelsToAdd.clear();
}

void AddAndRemoveFixtureModelsCommand::doUndo()
{
    if (!stepRuns() || m_inert)
        return;
    PendaxOperations::RemovedFixtureModels removed;
    PendaxOperations::removeFixtureModels(m_addedModelIds, removed);
    PendaxOperations::restoreFixtureModels(m_setAside);
    m_setAside = std::move(removed);
}

void AddAndRemoveFixtureModelsCommand::beforeExecute()
{
    m_previousSetAside = m_setAside;
}

void AddAndRemoveFixtureModelsCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    // The rolled-back step removed nothing: what it set aside is not out of the project.
    m_setAside = std::move(m_previousSetAside);
    m_previousSetAside.clear();
    if (state == 0) {
        m_addedModelIds.reset();
        m_inert = true;
    }
}
