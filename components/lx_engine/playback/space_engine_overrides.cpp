// Space overrides: fixed intensity and colour values on top of what a space plays, set for a
// whole space, one element class of it or one group in it, in an override playback that
// becomes the space's current playback while the scene goes on underneath as previous.
#include "components/lx_engine/playback/space_engine.h"

#include "components/lx_engine/playback/override_playback.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/dali_el.h"
#include "model/group.h"

#include "archive/object_access.h"

namespace {

// The fields of an override key.
constexpr std::uint32_t overrideGroupBit = 0x80000000u;
constexpr std::uint32_t overrideIdMask = 0x1FFFFFFFu;

std::uint32_t overrideClass(std::uint32_t key)
{
    return (key >> 29) & 3u;
}

} // namespace

void SpaceEngine::setSpaceOverride(std::uint32_t key, const UserApi::OverrideData& values)
{
    const bool groupKey = (key & overrideGroupBit) != 0;
    const std::uint32_t id = key & overrideIdMask;
    std::uint32_t spaceId = id;
    std::vector<std::uint32_t> groupElements;
    bool hasMembers = true;
    if (groupKey) {
        // A group acts on the space it belongs to; groups of other kinds have none.
        const auto group = Archive::findObject<Group>(id);
        if (!group)
            return;
        spaceId = group->isSpaceGroup() ? group->getSpaceId() : Archive::INVALID_OBJECT;
        groupElements = m_engine.groupFixtureElements(id);
        // A group with members overrides the space even when they give it no element.
        hasMembers = !group->members().empty();
    }
    SpaceRecord* record = recordOf(spaceId);
    if (record == nullptr)
        return;

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SpaceState& state = m_states[spaceId];
        const bool wasOverridden = state.overridden != 0;
        state.overridden = hasMembers ? 1 : 0;
        if (state.sceneId != -1 && !wasOverridden && hasMembers)
            recordSceneState(spaceId, state.sceneId, PlaybackAPI::SceneState::Modified);
        state.heldByAncestor = 0;
        if (!groupKey)
            holdDependants(spaceId, record->dependants);
    }
    mergeOverride(key, values);

    PlaybackBase& playback = currentOverridePlayback(*record);
    // The latest command of the space: nothing covers its override any more (one kept from
    // earlier commands would put the new values under what it covered).
    playback.clearCovers();
    if (!groupKey)
        coverDependants(spaceId, record->dependants, &playback);
    coverHolders(*record, &playback);
    bitvector plain = *record->mask;
    bitvector dali = record->daliElements;
    const bitvector* classSet = nullptr;
    switch (overrideClass(key)) {
    case 1:
        classSet = &record->intensityElements;
        break;
    case 2:
        classSet = &record->colourElements;
        break;
    case 3:
        classSet = &record->temperatureElements;
        break;
    default:
        break;
    }
    if (classSet != nullptr) {
        plain &= *classSet;
        dali &= *classSet;
    }
    if (groupKey) {
        const std::vector<std::int32_t> ids(groupElements.begin(), groupElements.end());
        playback.setOverridesInList(ids, plain, values);
        bitvector daliGroup(SpaceRecord::elementBits);
        for (const std::uint32_t elementId : groupElements) {
            if (elementId < daliGroup.size() && dali.test(elementId))
                daliGroup.set(elementId);
        }
        dali = daliGroup;
    } else {
        playback.setOverridesInSet(plain, values);
    }
    // An override that gives no DALI value leaves the DALI elements alone.
    const DaliEl target = overrideDaliTarget(values);
    if (!target.components().empty())
        giveDaliTarget(playback, dali, target);
    deliverActiveScenes();
}

void SpaceEngine::mergeOverride(std::uint32_t key, const UserApi::OverrideData& values)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_overrides.find(key);
    if (found == m_overrides.end()) {
        m_overrides.emplace(key, values);
        return;
    }
    // The latest value other than -1 of each channel; fade and delay stay the first ones.
    UserApi::OverrideData& stored = found->second;
    for (auto field : {&UserApi::OverrideData::intensity, &UserApi::OverrideData::red,
                       &UserApi::OverrideData::green, &UserApi::OverrideData::blue,
                       &UserApi::OverrideData::temperature}) {
        if (values.*field != -1)
            stored.*field = values.*field;
    }
}

PlaybackBase& SpaceEngine::currentOverridePlayback(SpaceRecord& record)
{
    // Successive overrides of a space pile up in the one override playback.
    if (dynamic_cast<OverridePlayback*>(record.currentPlayback.get()) != nullptr) {
        // Cleared, it covered the scene underneath no longer; given again, it covers it again.
        if (record.previousPlayback)
            record.previousPlayback->addCover(record.currentPlayback.get());
        return *record.currentPlayback;
    }
    makeRoom(record);
    auto playback = std::make_unique<OverridePlayback>(m_engine);
    PlaybackBase& made = *playback;
    record.currentPlayback = std::move(playback);
    // The scene goes on under the override: what it starts later stays under the override.
    if (record.previousPlayback)
        record.previousPlayback->addCover(&made);
    made.refresh();
    return made;
}

void SpaceEngine::clearSpaceOverride(std::uint32_t spaceId, std::int32_t fade)
{
    SpaceRecord* record = recordOf(spaceId);
    if (record == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        SpaceState& state = m_states[spaceId];
        if (state.overridden == 0)
            return;
        state.overridden = 0;
        if (state.sceneId != -1)
            recordSceneState(spaceId, state.sceneId,
                             state.heldByAncestor != 0 ? PlaybackAPI::SceneState::Overridden
                                                       : PlaybackAPI::SceneState::Active);
        clearOverrideOfDependants(spaceId, record->dependants);
        // The override fades out and the playback underneath shows again: what that playback
        // starts later goes above the released override, as do its DALI targets, whose elements
        // a release leaves in place.
        if (record->currentPlayback) {
            record->currentPlayback->releaseAt(m_engine.getEngineTime(), fade);
            forgetCover(record->currentPlayback.get());
        }
    }
    deliverActiveScenes();
}
