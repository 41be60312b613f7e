#include "commands/operations/static_scene_operations.h"

#include "operations/static_scene_folder_operations.h"
#include "operations/timeline_clean_up.h"

#include "appengine/usage_tracker.h"

#include "protocols/dali_fade_times.h"

#include "archive/object_access.h"

#include "zelkor_core/assertions.h"

#include <map>
#include <memory>

namespace TovikOperations {

namespace {
constexpr Archive::ArrayId staticSceneArray = 6;
} // namespace

std::uint32_t addStaticScene(std::int32_t fadeTime)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(staticSceneArray, id, Archive::ObjectPtr<StaticScene>::create());
    setStaticSceneFadeTime(id, fadeTime);
    const Archive::ObjectPtr<StaticScene> scene = Archive::ObjectPtr<StaticScene>::edit(id);
    UserObjectId userId = scene->userObjectId();
    userId.setNumber(UsageTracker::claimNextId(staticSceneArray));
    scene->setUserObjectId(userId);
    return id;
}

Archive::ObjectPtr<StaticScene> addEmptyStaticScene(int dbId)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::ObjectPtr<StaticScene> scene = Archive::ObjectPtr<StaticScene>::create();
    Archive::addObject(staticSceneArray, id, scene, dbId);
    return Archive::ObjectPtr<StaticScene>::edit(id, dbId);
}

std::int32_t setStaticSceneFadeTime(std::uint32_t staticSceneId, std::int32_t fadeTime, int dbId)
{
    const Archive::ObjectPtr<StaticScene> scene =
        Archive::ObjectPtr<StaticScene>::edit(staticSceneId, dbId);
    ZELKOR_ASSERT(scene);
    Look look = scene->look();
    const std::int32_t previous = look.getFadeTime();
    look.setFadeTime(fadeTime);
    look.normalise();
    const std::uint8_t code = std::uint8_t(daliFadeTimeCode(fadeTime));
    for (auto& entry : look.daliEls)
        entry.second.setFadeTimeCode(code);
    scene->setLook(look);
    return previous;
}

std::uint32_t copyStaticScene(std::uint32_t staticSceneId)
{
    const auto source = Archive::ConstObjectPtr<StaticScene>::find(staticSceneId);
    if (!source)
        return Archive::INVALID_OBJECT;
    Archive::ObjectPtr<StaticScene> copy = Archive::ObjectPtr<StaticScene>::create();
    copy->setUserObjectId(UserObjectId(0, source->getUserName()));
    copy->setSecondNumber(source->secondNumber());
    copy->setThirdNumber(source->thirdNumber());
    copy->setLook(source->look());
    copy->setRecordable(source->isRecordable());
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(staticSceneArray, id, copy);
    UserObjectId userId = copy->userObjectId();
    userId.setNumber(UsageTracker::claimNextId(staticSceneArray));
    Archive::ObjectPtr<StaticScene>::edit(id)->setUserObjectId(userId);
    return id;
}

void restoreStaticScene(const Archive::ConstObjectPtr<StaticScene>& staticScene)
{
    Archive::restoreObject(staticSceneArray, staticScene, Archive::INVALID_OBJECT);
    UsageTracker::claimId(staticSceneArray, staticScene->userObjectId().number(), false);
}

} // namespace TovikOperations

namespace TovikOperations {

void deleteStaticScene(std::uint32_t staticSceneId, TimelineBuilder::OperationsMap& changes)
{
    const auto scene = Archive::ConstObjectPtr<StaticScene>::findCurrent(staticSceneId);
    if (!scene)
        return;
    Archive::removeObject(staticSceneArray, scene);
    UsageTracker::releaseId(staticSceneArray, scene->userObjectId().number());
    // A copy: the removal below changes the usage records it walks.
    const TimelineElementSets playing = UsageTracker::getStaticSceneElements(staticSceneId);
    TimelineCleanUpRecord removed;
    PendaxOperations::removeTimelineElements(playing, removed, changes);
    // Triggers, conditions and actions that name the scene are pointed at no scene: otherwise they
    // would start nothing by name, and later a scene given the freed id. The edit transaction
    // records the change for undo.
    std::map<std::uint32_t, std::uint32_t> triggers;
    std::map<std::uint32_t, std::uint32_t> conditions;
    std::map<std::uint32_t, PendaxOperations::ActionSceneTarget> actions;
    PendaxOperations::clearSceneTargets(staticSceneId, triggers, conditions, actions);
}

} // namespace TovikOperations
