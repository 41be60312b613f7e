#include "commands/operations/scene_operations.h"

#include "appengine/usage_tracker.h"

#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"

#include "archive/object_access.h"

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
