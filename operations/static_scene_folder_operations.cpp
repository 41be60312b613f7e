#include "operations/static_scene_folder_operations.h"

#include "appengine/usage_tracker.h"

#include "model/custom_properties.h"
#include "model/object_folder.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_condition.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "zelkor_core/assertions.h"

namespace PendaxOperations {

namespace {

constexpr std::uint32_t staticSceneArrayId = 6;
constexpr std::uint32_t playbackGroupArrayId = 54;
constexpr int sceneGuiFeature = 6;

Archive::ObjectTag staticSceneFolderKey(std::uint32_t sceneId)
{
    return Archive::ObjectTag(0, staticSceneArrayId, sceneId);
}

Archive::ObjectPtr<ObjectFolder> editSceneFolder(std::uint32_t folderId)
{
    auto folder = Archive::ObjectPtr<ObjectFolder>::edit(folderId);
    ZELKOR_ASSERT(folder);
    return folder;
}

void fileSceneInFolder(StaticSceneUndoData& record)
{
    record.folderPosition = editSceneFolder(record.folderId)
                                ->insertItem(staticSceneFolderKey(record.sceneId),
                                             std::uint32_t(record.folderPosition));
    UsageTracker::setStaticSceneFolder(record.sceneId, record.folderId);
}

// Moves the reference of one object from the old to the new static scene.
void moveSceneReference(std::uint32_t referencedKind, std::uint32_t oldId, std::uint32_t newId,
                        std::uint32_t userKind, std::uint32_t userId)
{
    if (oldId == newId)
        return;
    UsageTracker::removeReference(referencedKind, oldId, userKind, userId);
    UsageTracker::addReference(referencedKind, newId, userKind, userId);
}

// The users of the scene of one kind, entered with `none` into the map; whether there were any.
// Entries of an earlier deletion go first: only objects that target the scene now are changed.
template <class Value>
bool collectSceneUsers(std::uint32_t sceneId, std::uint32_t userKind,
                       std::map<std::uint32_t, Value>& targets, const Value& none)
{
    const std::set<std::uint32_t> users =
        UsageTracker::getReferences(staticSceneArrayId, sceneId, userKind);
    targets.clear();
    for (const std::uint32_t user : users)
        targets[user] = none;
    return !users.empty();
}

} // namespace

void clearSceneTargets(std::uint32_t sceneId, std::map<std::uint32_t, std::uint32_t>& triggers,
                       std::map<std::uint32_t, std::uint32_t>& conditions,
                       std::map<std::uint32_t, ActionSceneTarget>& actions)
{
    if (collectSceneUsers(sceneId, 16, triggers, Archive::INVALID_OBJECT))
        swapTriggerSceneTargets(staticSceneArrayId, triggers);
    if (collectSceneUsers(sceneId, 17, conditions, Archive::INVALID_OBJECT))
        swapConditionSceneTargets(staticSceneArrayId, conditions);
    if (collectSceneUsers(sceneId, 18, actions, ActionSceneTarget()))
        swapActionSceneTargets(staticSceneArrayId, actions);
}

void createStaticScene(StaticSceneUndoData& record)
{
    createNamedStaticScene(QString(), record);
}

void createNamedStaticScene(const QString& name, StaticSceneUndoData& record)
{
    auto scene = Archive::ObjectPtr<StaticScene>::create();
    scene->setUserObjectId(UserObjectId(UsageTracker::claimNextId(staticSceneArrayId), name));
    record.sceneId = Archive::INVALID_OBJECT;
    Archive::addObject(staticSceneArrayId, record.sceneId, scene);
    fileSceneInFolder(record);
    UsageTracker::addGuiFeatureUsage(sceneGuiFeature);
}

void deleteStaticScene(StaticSceneUndoData& record, CustomProperties* customProperties)
{
    record.scene = Archive::ConstObjectPtr<StaticScene>::findCurrent(record.sceneId);
    ZELKOR_ASSERT(record.scene);
    const StaticScene& scene = *record.scene;
    UsageTracker::releaseId(staticSceneArrayId, scene.userObjectId().number());
    if (scene.secondNumber() != Archive::INVALID_OBJECT)
        UsageTracker::removeReference(playbackGroupArrayId, scene.secondNumber(),
                                      staticSceneArrayId, record.sceneId);
    Archive::removeObject(staticSceneArrayId, record.scene);
    record.folderPosition =
        editSceneFolder(record.folderId)->removeItem(staticSceneFolderKey(record.sceneId));
    UsageTracker::removeStaticSceneFolder(record.sceneId);
    clearSceneTargets(record.sceneId, record.triggerTargets, record.conditionTargets,
                      record.actionTargets);
    UsageTracker::removeGuiFeatureUsage(sceneGuiFeature);
    if (customProperties)
        record.customProperties =
            customProperties->takeValuesOf(staticSceneArrayId, record.sceneId);
}

void restoreStaticScene(StaticSceneUndoData& record, CustomProperties* customProperties)
{
    Archive::restoreObject(staticSceneArrayId, record.scene, -1);
    const StaticScene& scene = *record.scene;
    if (scene.userObjectId().number() != 0)
        UsageTracker::claimId(staticSceneArrayId, scene.userObjectId().number(), false);
    if (scene.secondNumber() != Archive::INVALID_OBJECT)
        UsageTracker::addReference(playbackGroupArrayId, scene.secondNumber(), staticSceneArrayId,
                                   record.sceneId);
    record.scene = Archive::ConstObjectPtr<StaticScene>();
    fileSceneInFolder(record);
    if (!record.triggerTargets.empty())
        swapTriggerSceneTargets(staticSceneArrayId, record.triggerTargets);
    if (!record.conditionTargets.empty())
        swapConditionSceneTargets(staticSceneArrayId, record.conditionTargets);
    if (!record.actionTargets.empty())
        swapActionSceneTargets(staticSceneArrayId, record.actionTargets);
    if (customProperties)
        customProperties->restoreValues(staticSceneArrayId, record.sceneId,
                                        record.customProperties);
    UsageTracker::addGuiFeatureUsage(sceneGuiFeature);
}

void swapTriggerSceneTargets(std::uint32_t referencedKind,
                             std::map<std::uint32_t, std::uint32_t>& targets)
{
    for (auto& entry : targets) {
        auto trigger = Archive::ObjectPtr<Trigger>::edit(entry.first);
        if (!trigger)
            continue;
        std::uint32_t& target = trigger->data().scene;
        std::swap(target, entry.second);
        moveSceneReference(referencedKind, entry.second, target, 16, entry.first);
    }
}

void swapConditionSceneTargets(std::uint32_t referencedKind,
                               std::map<std::uint32_t, std::uint32_t>& targets)
{
    for (auto& entry : targets) {
        auto condition = Archive::ObjectPtr<TriggerCondition>::edit(entry.first);
        if (!condition)
            continue;
        std::uint32_t& target = condition->data().scene;
        std::swap(target, entry.second);
        moveSceneReference(referencedKind, entry.second, target, 17, entry.first);
    }
}

void swapActionSceneTargets(std::uint32_t referencedKind,
                            std::map<std::uint32_t, ActionSceneTarget>& targets)
{
    for (auto& entry : targets) {
        auto action = Archive::ObjectPtr<TriggerAction>::edit(entry.first);
        if (!action)
            continue;
        TriggerActionData& data = action->data();
        const ActionSceneTarget old{data.target, data.targetVariable};
        data.target = entry.second.sceneId;
        data.targetVariable = entry.second.value;
        entry.second = old;
        moveSceneReference(referencedKind, old.sceneId, data.target, 18, entry.first);
    }
}

} // namespace PendaxOperations
