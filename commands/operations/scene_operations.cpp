#include "commands/operations/scene_operations.h"

#include "commands/operations/scene_timeline_operations.h"
#include "commands/operations/static_scene_operations.h"

#include "operations/integration_services.h"
#include "operations/schedule_event_removal.h"
#include "operations/timeline_element_operations.h"

#include "appengine/usage_tracker.h"

#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"

#include "archive/database.h"
#include "archive/object_access.h"

#include <memory>

namespace TovikOperations {

namespace {

constexpr Archive::ArrayId sceneArray = 48;
constexpr Archive::ArrayId presetStateArray = 0;
constexpr Archive::ObjectId presetStateId = 18;
constexpr std::size_t sceneContentSetBits = 500;
constexpr std::size_t sceneSpaceSetBits = 30;

template <class F> void forEachSceneOf(const bitvector& sceneIds, F&& visit)
{
    for (std::size_t at = sceneIds.find_first(); at != bitvector::npos;
         at = sceneIds.find_next(at)) {
        if (const auto scene = Archive::ConstObjectPtr<Scene>::find(std::uint32_t(at)))
            visit(*scene);
    }
}

void setIdBit(bitvector& bits, std::uint32_t id)
{
    if (id < bits.size())
        bits.set(id);
}

} // namespace

Archive::ObjectPtr<Scene> addScene(int dbId)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(sceneArray, id, Archive::ObjectPtr<Scene>::create(), dbId);
    return Archive::ObjectPtr<Scene>::edit(id, dbId);
}

std::int32_t timelineFadeTime(const Timeline& timeline)
{
    return timeline.getFadeTime();
}

std::int32_t setTimelineFadeTime(Timeline& timeline, std::int32_t fadeTime,
                                 TimelineBuilder::Operations& changes)
{
    std::int32_t previous = timeline.getFadeTime();
    const bitvector elements = timeline.getElementIdMask();
    const std::size_t first = elements.find_first();
    if (first != bitvector::npos) {
        const std::uint32_t index = std::uint32_t(first);
        previous = timeline.getElementFadeIn(index);
        std::int32_t elementFade = fadeTime;
        timeline.setElementFadeIn(index, elementFade, changes);
    }
    std::int32_t lookFade = fadeTime;
    timeline.setFadeTime(lookFade, changes);
    return previous;
}

bitvector staticScenesOfScenes(const bitvector& sceneIds)
{
    bitvector staticScenes(sceneContentSetBits);
    forEachSceneOf(sceneIds, [&](const Scene& scene) {
        if (scene.type() == Scene::Static)
            setIdBit(staticScenes, scene.content());
    });
    return staticScenes;
}

bitvector spacesOfScenes(const bitvector& sceneIds)
{
    bitvector spaces(sceneSpaceSetBits);
    forEachSceneOf(sceneIds,
                   [&](const Scene& scene) { setIdBit(spaces, scene.location().spaceId); });
    return spaces;
}

bitvector timelinesOfScenes(const bitvector& sceneIds)
{
    bitvector timelines(sceneContentSetBits);
    forEachSceneOf(sceneIds, [&](const Scene& scene) {
        if (scene.type() == Scene::Dynamic || scene.type() == Scene::Timeline)
            setIdBit(timelines, scene.content());
    });
    return timelines;
}

void registerScenePreset(std::uint32_t sceneId)
{
    const Archive::ObjectPtr<PresetTemplateState> state(
        Archive::editObject(presetStateArray, presetStateId));
    if (!state)
        return;
    const QUuid uuid = presetUuidFromNumber(sceneId);
    if (state->templateIds.count(uuid) != 0)
        return;
    state->templateIds[uuid] = nextFreePresetKey(*state);
}

} // namespace TovikOperations

namespace TovikOperations {

namespace {

constexpr std::int32_t timelineFadeFactor = 10;

// A new scene of the type at the location with the next scene number, registered.
Archive::ObjectPtr<Scene> addNumberedScene(std::uint8_t type, const SpaceLocation& location)
{
    const Archive::ObjectPtr<Scene> scene = addScene();
    scene->setType(type);
    scene->setLocation(location);
    UserObjectId userId = scene->userObjectId();
    userId.setNumber(UsageTracker::claimNextId(sceneArray, scene->id));
    scene->setUserObjectId(userId);
    UsageTracker::addScene(*scene);
    return scene;
}

FixOrGroupKey spaceTargetKey(std::uint32_t spaceId)
{
    return FixOrGroupKey::fromValue(std::uint64_t(spaceTargetKind) |
                                    (std::uint64_t((spaceId >> 8) & 0xFFu) << 8) |
                                    (std::uint64_t(spaceId & 0xFFu) << 16));
}

void erasePresetEntry(std::uint32_t sceneId)
{
    const Archive::ObjectPtr<PresetTemplateState> state(
        Archive::editObject(presetStateArray, presetStateId));
    if (state)
        state->templateIds.erase(presetUuidFromNumber(sceneId));
}

} // namespace

std::uint32_t createStaticScene(const SpaceLocation& location, std::int32_t fadeTime)
{
    const Archive::ObjectPtr<Scene> scene = addNumberedScene(Scene::Static, location);
    scene->setContent(addStaticScene(fadeTime));
    registerScenePreset(scene->id);
    return scene->id;
}

std::uint32_t createDynamicScene(const SpaceLocation& location,
                                 const ElementPresetTemplate& presetTemplate,
                                 TimelineBuilder::OperationsMap& changes, std::int32_t fadeTime)
{
    const Archive::ObjectPtr<Scene> scene = addNumberedScene(Scene::Dynamic, location);
    const Archive::ObjectPtr<Timeline> timeline = createTimeline();
    TimelineBuilder::Operations& timelineChanges = changes[timeline->id];
    timeline->setLength(dynamicSceneLength);
    timeline->options().flags |= dynamicSceneFlags;
    std::int32_t fadeMs = fadeTime * timelineFadeFactor;
    timeline->setFadeTime(fadeMs, timelineChanges);

    TimelineEl element;
    presetTemplate.writeDefaults(element);
    element.linkedRows = {spaceTargetKey(location.spaceId)};
    PendaxOperations::addTimelineElement(*timeline, element, 0, timeline->getLength(),
                                         fadeTime * timelineFadeFactor, 0, Timeline::noElement,
                                         Archive::INVALID_OBJECT, QString(), timelineChanges);
    scene->setContent(timeline->id);
    UsageTracker::setSceneOfTimeline(timeline->id, scene->id);
    return scene->id;
}

std::uint32_t createTimelineScene(const SpaceLocation& location)
{
    const Archive::ObjectPtr<Scene> scene = addNumberedScene(Scene::Timeline, location);
    const Archive::ObjectPtr<Timeline> timeline = createTimeline();
    timeline->setLength(timelineSceneLength);
    timeline->options().flags |= timelineSceneFlags;
    scene->setContent(timeline->id);
    UsageTracker::setSceneOfTimeline(timeline->id, scene->id);
    return scene->id;
}

std::uint32_t createOffScene(std::uint32_t spaceId, std::int32_t fadeTime, int dbId)
{
    const std::uint32_t content = addEmptyStaticScene(dbId)->id;
    setStaticSceneFadeTime(content, fadeTime, dbId);
    const Archive::ObjectPtr<Scene> scene = addScene(dbId);
    scene->setType(Scene::Off);
    scene->setLocation(SpaceLocation(spaceId, QPointF(0, 0)));
    scene->setContent(content);
    // The usage records are the open project's: a scene made in another database (a new project
    // built while one is open) gets its records when that project is activated.
    if (Archive::Database::resolveId(dbId) == Archive::Database::defaultId())
        UsageTracker::addScene(*scene);
    return scene->id;
}

std::uint32_t copyScene(std::uint32_t sceneId, const SpaceLocation& location,
                        TimelineBuilder::OperationsMap& changes)
{
    const auto source = Archive::ConstObjectPtr<Scene>::find(sceneId);
    if (!source)
        return Archive::INVALID_OBJECT;
    Archive::ObjectPtr<Scene> copy(std::shared_ptr<Scene>(source->clone()));
    copy->id = Archive::INVALID_OBJECT;
    Archive::ObjectId copyId = Archive::INVALID_OBJECT;
    Archive::addObject(sceneArray, copyId, copy);
    const Archive::ObjectPtr<Scene> edited = Archive::ObjectPtr<Scene>::edit(copyId);
    UserObjectId userId = edited->userObjectId();
    userId.setNumber(UsageTracker::claimNextId(sceneArray, copyId));
    edited->setUserObjectId(userId);
    edited->setLocation(location);

    switch (source->type()) {
    case Scene::Static:
    case Scene::Off:
        edited->setContent(copyStaticScene(source->content()));
        registerScenePreset(copyId);
        break;
    case Scene::Dynamic:
    case Scene::Timeline: {
        const std::uint32_t timeline = copyTimeline(source->content(), changes);
        edited->setContent(timeline);
        UsageTracker::setSceneOfTimeline(timeline, copyId);
        break;
    }
    default:
        break;
    }
    UsageTracker::addScene(*edited);
    return copyId;
}

void deleteScene(std::uint32_t sceneId, TimelineBuilder::OperationsMap& changes)
{
    // The calling thread's view, so that a scene made earlier in the same transaction goes too.
    const auto scene = Archive::ConstObjectPtr<Scene>::findCurrent(sceneId);
    if (!scene)
        return;
    Archive::removeObject(sceneArray, scene);
    // A copy: each removal changes the record it comes from.
    const bitvector events = UsageTracker::getEventsForScene(sceneId);
    for (std::size_t at = events.find_first(); at != bitvector::npos; at = events.find_next(at))
        PendaxOperations::deleteScheduleEvent(std::uint32_t(at));
    UsageTracker::removeScene(*scene);
    UsageTracker::releaseId(sceneArray, scene->userObjectId().number(), sceneId);

    switch (scene->type()) {
    case Scene::Dynamic:
    case Scene::Timeline:
        deleteTimeline(scene->content());
        UsageTracker::removeSceneOfTimeline(scene->content());
        break;
    case Scene::Static:
        deleteStaticScene(scene->content(), changes);
        erasePresetEntry(sceneId);
        break;
    case Scene::Off:
        deleteStaticScene(scene->content(), changes);
        break;
    default:
        break;
    }
}

void deleteScenes(const bitvector& sceneIds, TimelineBuilder::OperationsMap& changes)
{
    for (std::size_t at = sceneIds.find_first(); at != bitvector::npos; at = sceneIds.find_next(at))
        deleteScene(std::uint32_t(at), changes);
    if (PendaxOperations::IntegrationBindingCleanUp* cleanUp =
            PendaxOperations::IntegrationBindingCleanUp::instance())
        cleanUp->removeScenesFromIntegrationBindings(sceneIds);
}

} // namespace TovikOperations
