// Scenes, timelines and element looks: which timeline elements play each static scene, media
// clip, custom preset, dynamic-text font, DALI scene and DMX recording, which address each
// target and carry each link id, how often each timeline addresses each group, the scene that
// owns a timeline, and the registration of scenes.
#include "appengine/usage_tracker_looks.h"
#include "appengine/usage_tracker_access.h"

#include "model/fix_or_group_key.h"
#include "model/programming/custom_params.h"
#include "model/programming/media_params.h"
#include "model/programming/recording_params.h"
#include "model/programming/scene.h"
#include "model/programming/text_params.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"

#include "zelkor_core/assertions.h"

using namespace UsageAccess;

namespace {

constexpr std::uint32_t lookSceneKind = 48;
constexpr Archive::ArrayId lookScheduleEventKind = 52;
constexpr std::size_t lookScheduleEventSetSize = 1000;
constexpr std::uint8_t lookGroupTargetKind = 5;
constexpr std::uint8_t lookPixelMatrixTargetKind = 4;
constexpr std::uint8_t lookContentTargetKind = 13;
constexpr std::uint8_t lookAudioOutputTargetKind = 19;
constexpr int lookAudioOutputFeature = 32;

const TimelineElementSets& emptyLookElementSets()
{
    static const TimelineElementSets none;
    return none;
}

const TimelineElementSets& lookElementSetsOf(const TimelineElementMap& map, std::uint32_t id)
{
    const auto found = map.find(id);
    return found == map.end() ? emptyLookElementSets() : found->second;
}

// Keeps mediaClipTimelineFlags for one target key of a media-clip element.
void countLookMediaClipTarget(TimelineUsage& record, std::uint32_t clipId, const FixOrGroupKey& key,
                              bool add)
{
    if (!LookUsage::isMediaClipFlagTarget(key.kind()))
        return;
    const bool audio = key.kind() == lookAudioOutputTargetKind;
    if (add) {
        auto& counts = record.mediaClipTimelineFlags[clipId][key.id()];
        ++(audio ? counts.second : counts.first);
        return;
    }
    const auto clip = record.mediaClipTimelineFlags.find(clipId);
    if (clip == record.mediaClipTimelineFlags.end())
        return;
    const auto target = clip->second.find(key.id());
    if (target == clip->second.end())
        return;
    std::uint32_t& count = audio ? target->second.second : target->second.first;
    if (count > 0)
        --count;
    if (target->second.first == 0 && target->second.second == 0)
        clip->second.erase(target);
    if (clip->second.empty())
        record.mediaClipTimelineFlags.erase(clip);
}

// The targets of element e of timeline t as the calling thread sees them; none when the
// timeline or the element is missing.
const std::set<FixOrGroupKey>* currentLookTargetsOf(std::uint32_t timelineId,
                                                    std::uint32_t elementIndex,
                                                    Archive::ConstObjectPtr<Timeline>& holder)
{
    holder = Archive::findCurrentObject<Timeline>(timelineId);
    if (!holder || !holder->elementExists(elementIndex))
        return nullptr;
    return &holder->getElement(elementIndex).linkedRows;
}

// The target-based counts of a look: audio outputs (feature 32) of looks that play sound,
// content targets and, for live video, the pixel matrices it samples.
void countLookTargetUses(const TimelineEl& look, bool add)
{
    for (const FixOrGroupKey& key : look.linkedRows) {
        if (key.kind() == lookAudioOutputTargetKind && LookUsage::playsSound(look.type())) {
            if (add)
                UsageTracker::addGuiFeatureUsage(lookAudioOutputFeature);
            else
                UsageTracker::removeGuiFeatureUsage(lookAudioOutputFeature);
        } else if (key.kind() == lookContentTargetKind) {
            UsageTracker::countContentTargetGuiFeatures(key.byte(3), add);
        }
        if (look.type() == LiveVideoPresetType && key.kind() == lookPixelMatrixTargetKind)
            UsageTracker::updatePixelMatrixUse(key.id(), add);
    }
}

void countLookTextSlots(const TimelineEl& look, bool add)
{
    if (look.type() != TextPresetType)
        return;
    if (const auto* text = look.value.recordAs<TextParams>())
        UsageTracker::updateTextSlotUsage(text->text.parts(), add);
}

void moveLookLinkUser(TimelineUsage& record, std::uint32_t linkId, std::uint32_t timelineId,
                      std::uint32_t elementIndex, bool add)
{
    if (add) {
        record.linkUsers[linkId][timelineId].insert(elementIndex);
        return;
    }
    const auto link = record.linkUsers.find(linkId);
    if (link == record.linkUsers.end())
        return;
    const auto timeline = link->second.find(timelineId);
    if (timeline != link->second.end())
        timeline->second.erase(elementIndex);
}

} // namespace

namespace LookUsage {

LookSource sourceOf(const TimelineEl* look)
{
    if (!look)
        return LookSource();
    const PresetParameterValue& value = look->value;
    switch (look->type()) {
    case RecordingPresetType:
        if (const auto* recording = value.recordAs<RecordingParams>())
            return LookSource(dmxRecordingSource, recording->recording);
        break;
    case ScenePresetType:
        return LookSource(staticSceneSource, value.staticSceneId());
    case MediaPresetType:
        if (const auto* media = value.recordAs<MediaParams>())
            return LookSource(mediaClipSource, media->clip);
        break;
    case CustomPresetType:
        if (const auto* custom = value.recordAs<CustomParams>())
            return LookSource(customPresetSource, custom->mapKey);
        break;
    case TextPresetType:
        if (const auto* text = value.recordAs<TextParams>()) {
            if (text->properties.font != -1)
                return LookSource(textFontSource, std::uint32_t(text->properties.font));
        }
        break;
    case DaliRecallScenePresetType:
        return LookSource(daliSceneSource, value.daliValue());
    default:
        break;
    }
    return LookSource();
}

TimelineElementMap& sourceElementMap(TimelineUsage& record, std::uint32_t sourceKind)
{
    switch (sourceKind) {
    case staticSceneSource:
        return record.staticSceneElements;
    case mediaClipSource:
        return record.mediaClipElements;
    case customPresetSource:
        return record.customPresetElements;
    case textFontSource:
        return record.textFontElements;
    case daliSceneSource:
        return record.daliSceneElements;
    case dmxRecordingSource:
        return record.dmxRecordingElements;
    default:
        ZELKOR_TRAP(true);
    }
}

void addSourceElement(TimelineElementMap& map, std::uint32_t sourceId, std::uint32_t timelineId,
                      std::uint32_t elementIndex)
{
    map[sourceId][timelineId].insert(elementIndex);
}

void addMediaClipTarget(TimelineUsage& record, std::uint32_t clipId, const FixOrGroupKey& key)
{
    countLookMediaClipTarget(record, clipId, key, true);
}

void addTargetElement(TimelineUsage& record, const FixOrGroupKey& key, std::uint32_t timelineId,
                      std::uint32_t elementIndex)
{
    record.targetElements[key.value()][timelineId].insert(elementIndex);
    if (key.kind() == lookGroupTargetKind)
        ++record.groupUseCounts[timelineId][key.id()];
}

bool playsSound(std::int32_t lookType)
{
    return lookType == MediaPresetType || lookType == LiveVideoPresetType;
}

bool isMediaClipFlagTarget(std::uint8_t kind)
{
    return kind == 10 || kind == 13 || kind == 14 || kind == 15 ||
           kind == lookAudioOutputTargetKind;
}

} // namespace LookUsage

void UsageTracker::updateLookUsage(std::uint32_t timelineId, std::uint32_t elementIndex,
                                   const TimelineEl* oldLook, const TimelineEl* newLook)
{
    const LookUsage::LookSource oldSource = LookUsage::sourceOf(oldLook);
    const LookUsage::LookSource newSource = LookUsage::sourceOf(newLook);
    if (oldSource != newSource) {
        if (oldSource.exists())
            updateSourceUsage(oldSource.kind, oldSource.id, timelineId, elementIndex, false);
        if (newSource.exists())
            updateSourceUsage(newSource.kind, newSource.id, timelineId, elementIndex, true);
    }
    if (oldLook)
        countLookTargetUses(*oldLook, false);
    if (newLook)
        countLookTargetUses(*newLook, true);
    if (oldLook)
        countLookTextSlots(*oldLook, false);
    if (newLook)
        countLookTextSlots(*newLook, true);

    const std::uint32_t oldLink = oldLook ? std::uint32_t(oldLook->sixthValue) : LookUsage::noLink;
    const std::uint32_t newLink = newLook ? std::uint32_t(newLook->sixthValue) : LookUsage::noLink;
    if (oldLink == newLink)
        return;
    const Archive::ObjectPtr<TimelineUsage> record = edit<TimelineUsage>();
    if (!record)
        return;
    if (oldLink != LookUsage::noLink)
        moveLookLinkUser(*record, oldLink, timelineId, elementIndex, false);
    if (newLink != LookUsage::noLink)
        moveLookLinkUser(*record, newLink, timelineId, elementIndex, true);
}

void UsageTracker::updateSourceUsage(std::uint32_t sourceKind, std::uint32_t sourceId,
                                     std::uint32_t timelineId, std::uint32_t elementIndex, bool add)
{
    const Archive::ObjectPtr<TimelineUsage> record = edit<TimelineUsage>();
    if (!record)
        return;
    TimelineElementMap& map = LookUsage::sourceElementMap(*record, sourceKind);
    if (add) {
        LookUsage::addSourceElement(map, sourceId, timelineId, elementIndex);
    } else {
        const auto source = map.find(sourceId);
        if (source != map.end()) {
            const auto timeline = source->second.find(timelineId);
            if (timeline != source->second.end()) {
                timeline->second.erase(elementIndex);
                if (timeline->second.empty())
                    source->second.erase(timeline);
            }
        }
    }
    if (sourceKind != LookUsage::mediaClipSource)
        return;
    Archive::ConstObjectPtr<Timeline> timeline;
    if (const std::set<FixOrGroupKey>* targets =
            currentLookTargetsOf(timelineId, elementIndex, timeline)) {
        for (const FixOrGroupKey& key : *targets)
            countLookMediaClipTarget(*record, sourceId, key, add);
    }
}

void UsageTracker::updateTargetUsage(const FixOrGroupKey& key, std::uint32_t timelineId,
                                     std::uint32_t elementIndex, bool add)
{
    const Archive::ObjectPtr<TimelineUsage> record = edit<TimelineUsage>();
    if (!record)
        return;
    if (add) {
        LookUsage::addTargetElement(*record, key, timelineId, elementIndex);
        return;
    }
    const auto target = record->targetElements.find(key.value());
    if (target != record->targetElements.end()) {
        const auto timeline = target->second.find(timelineId);
        if (timeline != target->second.end()) {
            timeline->second.erase(elementIndex);
            if (timeline->second.empty())
                target->second.erase(timeline);
        }
        if (target->second.empty())
            record->targetElements.erase(target);
    }
    if (key.kind() != lookGroupTargetKind)
        return;
    const auto timeline = record->groupUseCounts.find(timelineId);
    if (timeline == record->groupUseCounts.end())
        return;
    const auto group = timeline->second.find(key.id());
    if (group == timeline->second.end())
        return;
    if (group->second <= 1)
        timeline->second.erase(group);
    else
        --group->second;
    if (timeline->second.empty())
        record->groupUseCounts.erase(timeline);
}

const TimelineElementSets& UsageTracker::getTargetElements(const FixOrGroupKey& key)
{
    const Archive::ConstObjectPtr<TimelineUsage> record = current<TimelineUsage>();
    if (!record)
        return emptyLookElementSets();
    const auto found = record->targetElements.find(key.value());
    return found == record->targetElements.end() ? emptyLookElementSets() : found->second;
}

const std::set<std::uint32_t>& UsageTracker::getTargetElementsInTimeline(const FixOrGroupKey& key,
                                                                         std::uint32_t timelineId)
{
    const TimelineElementSets& timelines = getTargetElements(key);
    const auto found = timelines.find(timelineId);
    return found == timelines.end() ? emptyIdSet() : found->second;
}

bool UsageTracker::isGroupUnusedInTimeline(std::uint32_t timelineId, std::uint32_t groupId)
{
    const auto& counts = getGroupUseCounts();
    const auto timeline = counts.find(timelineId);
    return timeline == counts.end() || timeline->second.find(groupId) == timeline->second.end();
}

const std::map<std::uint32_t, std::map<std::uint32_t, std::uint32_t>>&
UsageTracker::getGroupUseCounts()
{
    static const std::map<std::uint32_t, std::map<std::uint32_t, std::uint32_t>> none;
    const Archive::ConstObjectPtr<TimelineUsage> record = current<TimelineUsage>();
    return record ? record->groupUseCounts : none;
}

const TimelineElementSets& UsageTracker::getStaticSceneElements(std::uint32_t staticSceneId)
{
    const Archive::ConstObjectPtr<TimelineUsage> record = current<TimelineUsage>();
    return record ? lookElementSetsOf(record->staticSceneElements, staticSceneId)
                  : emptyLookElementSets();
}

const TimelineElementSets& UsageTracker::getMediaClipElements(std::uint32_t mediaClipId)
{
    const Archive::ConstObjectPtr<TimelineUsage> record = current<TimelineUsage>();
    return record ? lookElementSetsOf(record->mediaClipElements, mediaClipId)
                  : emptyLookElementSets();
}

bool UsageTracker::isFontUsedByTimeline(std::uint32_t fontId)
{
    const Archive::ConstObjectPtr<TimelineUsage> record = current<TimelineUsage>();
    return record && !lookElementSetsOf(record->textFontElements, fontId).empty();
}

void UsageTracker::setSceneOfTimeline(std::uint32_t timelineId, std::uint32_t sceneId)
{
    const Archive::ObjectPtr<TimelineUsage> record = edit<TimelineUsage>();
    if (record)
        record->sceneOfTimeline.emplace(timelineId, sceneId);
}

std::uint32_t UsageTracker::getSceneOfTimeline(std::uint32_t timelineId)
{
    const Archive::ConstObjectPtr<TimelineUsage> record = current<TimelineUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto found = record->sceneOfTimeline.find(timelineId);
    return found == record->sceneOfTimeline.end() ? Archive::INVALID_OBJECT : found->second;
}

void UsageTracker::removeSceneOfTimeline(std::uint32_t timelineId)
{
    const Archive::ObjectPtr<TimelineUsage> record = edit<TimelineUsage>();
    if (record)
        record->sceneOfTimeline.erase(timelineId);
}

void UsageTracker::addScene(const Scene& scene)
{
    {
        const Archive::ObjectPtr<SceneUsage> record = edit<SceneUsage>();
        // The event set is sized for the schedule's ids, so that its events can be entered.
        if (record)
            record->eventsForScene.emplace(
                scene.id, bitvector(idSetSize(lookScheduleEventKind, lookScheduleEventSetSize)));
    }
    addTaggedObject(scene.tags(), lookSceneKind, scene.id);
    moveObjectToSpace(lookSceneKind, scene.id, Archive::INVALID_OBJECT, scene.location().spaceId);
}

void UsageTracker::removeScene(const Scene& scene)
{
    {
        const Archive::ObjectPtr<SceneUsage> record = edit<SceneUsage>();
        if (record)
            record->eventsForScene.erase(scene.id);
    }
    removeTaggedObject(scene.tags(), lookSceneKind, scene.id);
    const Archive::ObjectPtr<SpaceUsage> spaces = edit<SpaceUsage>();
    if (!spaces)
        return;
    BitvectorMap& kinds = spaces->members[scene.location().spaceId];
    const auto found = kinds.find(lookSceneKind);
    if (found != kinds.end())
        assignBit(found->second, scene.id, false);
}
