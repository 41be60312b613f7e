// Fixture models, their automatic groups and the project's function ids: which project model
// stands for a key, which group is a model's "All" group, which function ids are free and which
// project function stands for a library function.
#include "appengine/usage_tracker_access.h"

#include "model/fixture_model.h"

using namespace UsageAccess;

namespace {

constexpr std::uint32_t daliModelClass = 9;

// The slot of modelGroupCounts that counts groups of the class.
std::size_t modelGroupCountSlot(std::uint32_t modelClass)
{
    return modelClass == daliModelClass ? 1 : 0;
}

} // namespace

void UsageTracker::addFixtureModel(const FixtureModel& model)
{
    if (const Archive::ObjectPtr<FixtureModelUsage> record = edit<FixtureModelUsage>())
        record->addModel(model);
}

void UsageTracker::removeFixtureModel(const FixtureModel& model)
{
    if (const Archive::ObjectPtr<FixtureModelUsage> record = edit<FixtureModelUsage>())
        record->removeModel(model.spec().key);
}

std::uint32_t UsageTracker::findFixtureModel(const FixtureModelKey& key)
{
    const Archive::ConstObjectPtr<FixtureModelUsage> record = current<FixtureModelUsage>();
    return record ? record->findModelId(key) : Archive::INVALID_OBJECT;
}

std::uint32_t UsageTracker::findFixtureModelOf(const FixtureModelSpec& spec)
{
    const Archive::ConstObjectPtr<FixtureModelUsage> record = current<FixtureModelUsage>();
    return record ? record->findModelId(spec.key, spec.uuid) : Archive::INVALID_OBJECT;
}

std::list<FixtureModelUsage::HueTableName> UsageTracker::getHueTableNames()
{
    const Archive::ConstObjectPtr<FixtureModelUsage> record = current<FixtureModelUsage>();
    if (!record)
        return {};
    if (record->hueTableNameCache)
        return *record->hueTableNameCache;
    // A read never changes the record: the names are built on a copy.
    FixtureModelUsage copy(*record);
    return copy.hueTableNames();
}

std::uint32_t UsageTracker::findHueTableFunction(std::uint32_t modelId, const QString& name)
{
    const Archive::ConstObjectPtr<FixtureModelUsage> record = current<FixtureModelUsage>();
    return record ? record->findHueTableFunction(modelId, name) : Archive::INVALID_OBJECT;
}

std::map<QString, std::uint32_t> UsageTracker::getHueTableFunctions(std::uint32_t modelId)
{
    const Archive::ConstObjectPtr<FixtureModelUsage> record = current<FixtureModelUsage>();
    return record ? record->hueTableFunctions(modelId) : std::map<QString, std::uint32_t>();
}

void UsageTracker::setModelGroup(const FixtureModelKey& key, std::uint32_t groupId)
{
    const std::uint32_t modelId = findFixtureModel(key);
    const Archive::ConstObjectPtr<FixtureModel> model =
        modelId == Archive::INVALID_OBJECT ? Archive::ConstObjectPtr<FixtureModel>()
                                           : Archive::findCurrentObject<FixtureModel>(modelId);
    const std::uint32_t modelClass = model ? model->spec().modelClass : 0;
    const Archive::ObjectPtr<GroupUsage> record = edit<GroupUsage>();
    if (!record)
        return;
    if (!record->modelGroups.emplace(key, ModelGroupEntry{groupId, modelClass}).second)
        return;
    ++record->modelGroupCounts[modelGroupCountSlot(modelClass)];
}

std::uint32_t UsageTracker::findModelGroup(const FixtureModelKey& key)
{
    const Archive::ConstObjectPtr<GroupUsage> record = current<GroupUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto found = record->modelGroups.find(key);
    return found == record->modelGroups.end() ? Archive::INVALID_OBJECT : found->second.groupId;
}

void UsageTracker::removeModelGroup(const FixtureModelKey& key)
{
    const Archive::ObjectPtr<GroupUsage> record = edit<GroupUsage>();
    if (!record)
        return;
    const auto found = record->modelGroups.find(key);
    if (found == record->modelGroups.end())
        return;
    std::uint32_t& count = record->modelGroupCounts[modelGroupCountSlot(found->second.modelClass)];
    if (count > 0)
        --count;
    record->modelGroups.erase(found);
}

bool UsageTracker::hasOtherModelGroups()
{
    const Archive::ConstObjectPtr<GroupUsage> record = committed<GroupUsage>();
    return record && record->modelGroupCounts[0] != 0;
}

bool UsageTracker::hasDaliModelGroups()
{
    const Archive::ConstObjectPtr<GroupUsage> record = committed<GroupUsage>();
    return record && record->modelGroupCounts[1] != 0;
}

std::uint32_t UsageTracker::allocateFunctionId()
{
    const Archive::ObjectPtr<FunctionUsage> record = edit<FunctionUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const std::size_t free = record->freeFunctionIds.find_first();
    if (free == bitvector::npos)
        return Archive::INVALID_OBJECT;
    record->freeFunctionIds.reset(free);
    return static_cast<std::uint32_t>(free);
}

void UsageTracker::setFunctionMapping(std::uint32_t libraryIndex, std::uint32_t functionId)
{
    if (const Archive::ObjectPtr<FunctionUsage> record = edit<FunctionUsage>())
        record->functionMap[libraryIndex] = functionId;
}

std::uint32_t UsageTracker::countFreeFunctionIds()
{
    const Archive::ConstObjectPtr<FunctionUsage> record = current<FunctionUsage>();
    return record ? static_cast<std::uint32_t>(record->freeFunctionIds.count()) : 0;
}

const std::map<std::uint32_t, std::uint32_t>& UsageTracker::getFunctionMappings()
{
    static const std::map<std::uint32_t, std::uint32_t> noMappings;
    const Archive::ConstObjectPtr<FunctionUsage> record = current<FunctionUsage>();
    // The database keeps the record alive until it next changes.
    return record ? record->functionMap : noMappings;
}
