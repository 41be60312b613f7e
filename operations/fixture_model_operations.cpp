#include "operations/fixture_model_operations.h"

#include "operations/capacity_checks.h"
#include "operations/pendax_operations.h"

#include "appengine/usage_tracker.h"
#include "project/fixture_library_access.h"
#include "project/pendax_project_resource_manager.h"
#include "project/resource_kind.h"

#include "model/function.h"
#include "model/function_list.h"

#include "zelkor_core/app/app_user_interface.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QCoreApplication>

namespace PendaxOperations {

namespace {

constexpr Archive::ArrayId functionArrayId = 1;
constexpr Archive::ArrayId fixtureModelArrayId = 34;
constexpr std::uint32_t functionCapacityNounKind = 8;

// The project function with that name, as the open transaction sees array 1; -1 when none.
std::uint32_t projectFunctionNamed(const QString& name)
{
    auto functions = Archive::ObjectIterator<Function>::withPendingEdits();
    while (functions.next())
        if (functions.get()->name() == name)
            return functions.id();
    return Archive::INVALID_OBJECT;
}

Archive::ObjectPtr<PendaxProjectResourceManager> editResourceManager()
{
    if (!Archive::findCurrentObject<PendaxProjectResourceManager>(
            PendaxProjectResourceManager::fixedId))
        return Archive::ObjectPtr<PendaxProjectResourceManager>();
    return Archive::editObject<PendaxProjectResourceManager>(PendaxProjectResourceManager::fixedId);
}

void countPersonalityUse(const QUuid& key, bool add)
{
    if (key.isNull())
        return;
    if (auto manager = editResourceManager())
        manager->addReference(key, FixturePersonalityResource, add);
}

void removeOneFixtureModel(std::uint32_t modelId, RemovedFixtureModels& removed)
{
    const auto model = Archive::findObject<FixtureModel>(modelId);
    if (!model)
        return;
    UsageTracker::removeFixtureModel(*model);
    Archive::removeObject(fixtureModelArrayId, model);
    countPersonalityUse(model->extraUuid(), false);
    removed.push_back(model);
}

} // namespace

boost::dynamic_bitset<> modelFunctionIndices(const FixtureModel& libraryModel)
{
    boost::dynamic_bitset<> indices(64);
    for (const FixtureModelElement& element : libraryModel.elements()) {
        for (const auto& entry : element.parameters) {
            const std::uint32_t index = entry.first;
            if (index >= indices.size()) {
                std::size_t size = indices.size();
                while (size <= index)
                    size *= 2;
                indices.resize(size);
            }
            indices.set(index);
        }
    }
    return indices;
}

boost::dynamic_bitset<> missingModelFunctions(const FixtureModel& libraryModel)
{
    boost::dynamic_bitset<> indices = modelFunctionIndices(libraryModel);
    for (const auto& mapping : UsageTracker::getFunctionMappings())
        if (mapping.first < indices.size())
            indices.reset(mapping.first);
    return indices;
}

bool importModelFunctions(const FixtureLibraryAccess& library, const FixtureModel& libraryModel)
{
    const boost::dynamic_bitset<> missing = missingModelFunctions(libraryModel);
    for (auto index = missing.find_first(); index != boost::dynamic_bitset<>::npos;
         index = missing.find_next(index)) {
        const Function* libraryFunction = library.functions().function(int(index));
        const Function source = libraryFunction ? *libraryFunction : Function();
        std::uint32_t functionId = projectFunctionNamed(source.name());
        if (functionId == Archive::INVALID_OBJECT) {
            functionId = UsageTracker::allocateFunctionId();
            if (functionId == Archive::INVALID_OBJECT)
                return false;
            Archive::ObjectId id = functionId;
            Archive::addObject(functionArrayId, id, Archive::ObjectPtr<Function>::create(source));
        }
        UsageTracker::setFunctionMapping(std::uint32_t(index), functionId);
    }
    return true;
}

std::uint32_t addFixtureModel(const FixtureLibraryAccess& library, const FixtureModel& libraryModel)
{
    auto copy = Archive::ObjectPtr<FixtureModel>::create(libraryModel);
    Archive::ObjectId modelId = Archive::INVALID_OBJECT;
    Archive::addObject(fixtureModelArrayId, modelId, copy);
    // The caller ran the function capacity check beforehand.
    importModelFunctions(library, libraryModel);

    auto model = Archive::editObject<FixtureModel>(modelId);
    model->remapFunctions(UsageTracker::getFunctionMappings());
    model->setExtraUuid(QUuid());
    UsageTracker::addFixtureModel(*model);

    const FixtureModelKey& key = libraryModel.spec().key;
    if (library.installedSource(key) == 3) {
        const QString path = library.fixtureFilePath(key);
        if (!path.isEmpty()) {
            if (auto manager = editResourceManager()) {
                const QUuid resource = manager->addFile(path);
                manager->addReference(resource, FixturePersonalityResource, true);
                model->setExtraUuid(resource);
                model->setExtraText2(path);
            }
        }
    }
    return modelId;
}

void removeFixtureModels(const boost::dynamic_bitset<>& modelIds, RemovedFixtureModels& removed)
{
    for (auto id = modelIds.find_first(); id != boost::dynamic_bitset<>::npos;
         id = modelIds.find_next(id))
        removeOneFixtureModel(std::uint32_t(id), removed);
}

void restoreFixtureModels(RemovedFixtureModels& removed)
{
    for (const auto& model : removed) {
        Archive::restoreObject(fixtureModelArrayId, model, Archive::INVALID_OBJECT);
        UsageTracker::addFixtureModel(*model);
        countPersonalityUse(model->extraUuid(), true);
    }
    removed.clear();
}

const FixtureModel* findModelForAdding(const FixtureLibraryAccess& library,
                                       const FixtureModelKey& key, const QString& title,
                                       std::uint32_t& modelId)
{
    modelId = UsageTracker::findFixtureModel(key);
    if (modelId != Archive::INVALID_OBJECT)
        return Archive::findCurrentObject<FixtureModel>(modelId).get();

    const FixtureModel* libraryModel = library.findFixtureModel(key);
    if (!libraryModel) {
        if (AppUserInterface* ui = userInterface())
            ui->showMessage(
                AppUserInterface::Warning, title,
                QCoreApplication::translate(
                    "QObject", "Unable to locate the fixture personality in the library."),
                QCoreApplication::translate("QObject", "Manufacturer: %1\nModel %2")
                    .arg(key.value() & 0x7FFFu)
                    .arg((key.value() >> 15) & 0x3FFu));
        return nullptr;
    }
    const std::size_t needed = missingModelFunctions(*libraryModel).count();
    const std::uint32_t free = UsageTracker::countFreeFunctionIds();
    if (free >= needed)
        return libraryModel;
    showCapacityMessage(functionCapacityNounKind, free, std::uint32_t(needed));
    return nullptr;
}

const FixtureModel* collectModelForAdding(const FixtureLibraryAccess& library,
                                          const FixtureModelKey& key,
                                          boost::dynamic_bitset<>& functionIndices)
{
    const std::uint32_t modelId = UsageTracker::findFixtureModel(key);
    if (modelId != Archive::INVALID_OBJECT)
        return Archive::findCurrentObject<FixtureModel>(modelId).get();
    const FixtureModel* libraryModel = library.findFixtureModel(key);
    if (!libraryModel)
        return nullptr;
    boost::dynamic_bitset<> missing = missingModelFunctions(*libraryModel);
    const std::size_t size = std::max(missing.size(), functionIndices.size());
    missing.resize(size);
    functionIndices.resize(size);
    functionIndices |= missing;
    return libraryModel;
}

void removeModelIfUnused(std::uint32_t modelId, RemovedFixtureModels& removed)
{
    if (UsageTracker::isReferenced(fixtureModelArrayId, modelId))
        return;
    boost::dynamic_bitset<> one(modelId + 1);
    one.set(modelId);
    removeFixtureModels(one, removed);
}

void removeUnusedModels(boost::dynamic_bitset<> modelIds, RemovedFixtureModels& removed)
{
    for (auto id = modelIds.find_first(); id != boost::dynamic_bitset<>::npos;
         id = modelIds.find_next(id))
        if (UsageTracker::isReferenced(fixtureModelArrayId, std::uint32_t(id)))
            modelIds.reset(id);
    if (modelIds.any())
        removeFixtureModels(modelIds, removed);
}

} // namespace PendaxOperations
