// The programming steps of the activation rebuild: the timelines with every element placed on
// them, then the triggers, trigger conditions and trigger actions switched on their types, and
// the trigger-variables switch that follows them. They run inside the activation's transaction
// and add to what the earlier steps made; only the timeline and trigger number pools and the
// trigger-variables switch are reset or overwritten.
#include "appengine/usage_tracker_access.h"
#include "appengine/usage_tracker_looks.h"

#include "model/fix_or_group_key.h"
#include "model/gui_features.h"
#include "model/io_m_meta_types.h"
#include "model/io_m_type_key.h"
#include "model/io_m_type_tracker.h"
#include "model/programming/text_params.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_fragment.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_condition.h"

#include "archive/object_iterator.h"

#include <initializer_list>

using namespace UsageAccess;

namespace {

// Kinds of the referenced objects and of their users.
constexpr std::uint32_t groupRefKind = 5;
constexpr std::uint32_t staticSceneRefKind = 6;
constexpr std::uint32_t daliInterfaceRefKind = 12;
constexpr std::uint32_t timelineRefKind = 14;
constexpr std::uint32_t triggerRefKind = 16;
constexpr std::uint32_t conditionRefKind = 17;
constexpr std::uint32_t actionRefKind = 18;
constexpr std::uint32_t triggerScriptRefKind = 29;
constexpr std::uint32_t ioModuleRefKind = 40;
constexpr std::uint32_t ioModuleInstanceRefKind = 41;
constexpr std::uint32_t playbackGroupRefKind = 54;
constexpr std::size_t timelineClassSetSize = 500;
constexpr std::uint16_t noTriggerVariable = 0xFFFF;

// GUI features counted here.
constexpr int ioModuleInstanceFeature = 27;
constexpr int triggerVariableFeature = 18;
constexpr int controllerFeature = 31;

// The one special controller value that is recorded without counting the feature.
constexpr std::int32_t recordedSpecialController = -4;

template <class T, class F> void forEachProgrammingObject(F&& visit)
{
    Archive::ObjectIterator<T> objects;
    while (objects.next())
        visit(*objects.get());
}

void countProgrammingFeature(int feature)
{
    UsageTracker::addGuiFeatureUsage(feature);
}

// Each variable number that names a variable counts the trigger-variable feature once.
void countVariables(std::initializer_list<std::uint16_t> variables)
{
    for (const std::uint16_t variable : variables) {
        if (variable != noTriggerVariable)
            countProgrammingFeature(triggerVariableFeature);
    }
}

void addRemoteDeviceUser(const RDKey& device, std::uint32_t userKind, std::uint32_t userId)
{
    const std::uint8_t address[2] = {device.deviceType, device.deviceNumber};
    UsageTracker::addRemoteDeviceAddressUser(address, userKind, userId);
}

// A controller id counts feature 31 and is recorded; of the special values -7 to -1 only -4 is
// recorded (without the feature).
void registerController(IdSetMap TriggerUsage::*sets, std::int32_t controller, std::uint32_t userId)
{
    const bool special = controller >= -7 && controller <= -1;
    if (special && controller != recordedSpecialController)
        return;
    if (!special)
        countProgrammingFeature(controllerFeature);
    const Archive::ObjectPtr<TriggerUsage> record = edit<TriggerUsage>();
    if (record)
        ((*record).*sets)[std::uint32_t(controller)].insert(userId);
}

// The module that provides the type (kind 40) and, when one is named, the instance (kind 41,
// with feature 27).
void registerIoModule(std::uint32_t userKind, std::uint16_t typeId, std::int32_t instanceId,
                      std::uint32_t userId)
{
    const Archive::ConstObjectPtr<IoMTypeTracker> types =
        Archive::findObject<IoMTypeTracker>(IoMTypeTracker::singletonId);
    const std::int32_t moduleId = types ? types->ownerOf(IoMTypeKey(userKind, typeId)) : -1;
    UsageTracker::addReference(ioModuleRefKind, std::uint32_t(moduleId), userKind, userId);
    if (instanceId == -1)
        return;
    UsageTracker::addReference(ioModuleInstanceRefKind, std::uint32_t(instanceId), userKind,
                               userId);
    countProgrammingFeature(ioModuleInstanceFeature);
}

// Step 3 of the timeline steps: the per-element work for element G of timeline H.
void rebuildElementUsage(TimelineUsage& record, const Timeline& timeline,
                         std::uint32_t elementIndex)
{
    const TimelineEl& look = timeline.getElement(elementIndex);
    const std::uint32_t timelineId = timeline.id;
    const LookUsage::LookSource source = LookUsage::sourceOf(&look);
    for (const FixOrGroupKey& key : look.linkedRows) {
        LookUsage::addTargetElement(record, key, timelineId, elementIndex);
        if (look.type() == MediaPresetType && source.exists() &&
            LookUsage::isMediaClipFlagTarget(key.kind()))
            LookUsage::addMediaClipTarget(record, source.id, key);
        // Counted as the look edits count it, so a rebuilt project and an edited one agree.
        if (key.kind() == 19 && LookUsage::playsSound(look.type()))
            countProgrammingFeature(32);
        if (key.kind() == 13)
            UsageTracker::countContentTargetGuiFeatures(key.byte(3), true);
    }
    switch (look.type()) {
    case DirectColourPresetType:
        countProgrammingFeature(38);
        break;
    case RecordingPresetType:
        if (source.exists())
            LookUsage::addSourceElement(record.dmxRecordingElements, source.id, timelineId,
                                        elementIndex);
        countProgrammingFeature(47);
        break;
    case LiveVideoPresetType:
        countProgrammingFeature(29);
        for (const FixOrGroupKey& key : look.linkedRows) {
            if (key.kind() == 4)
                UsageTracker::updatePixelMatrixUse(key.id(), true);
        }
        break;
    case TextPresetType:
        if (source.exists())
            LookUsage::addSourceElement(record.textFontElements, source.id, timelineId,
                                        elementIndex);
        if (const auto* text = look.value.recordAs<TextParams>())
            UsageTracker::updateTextSlotUsage(text->text.parts(), true);
        break;
    default:
        if (source.exists())
            LookUsage::addSourceElement(LookUsage::sourceElementMap(record, source.kind), source.id,
                                        timelineId, elementIndex);
        break;
    }
    const std::uint32_t linkId = std::uint32_t(look.sixthValue);
    if (linkId != LookUsage::noLink)
        record.linkUsers[linkId][timelineId].insert(elementIndex);
}

void rebuildTriggerTypeUsage(const Trigger& trigger)
{
    const TriggerData& d = trigger.data();
    const std::uint32_t id = trigger.id;
    switch (d.type()) {
    case TRIGGER_TIMELINE_START:
    case TRIGGER_TIMELINE_END:
    case TRIGGER_FLAG:
    case TRIGGER_TIMELINE_RELEASED:
        UsageTracker::addReference(timelineRefKind, d.timeline, triggerRefKind, id);
        UsageTracker::addReference(playbackGroupRefKind, std::uint32_t(trigger.playbackGroupId()),
                                   triggerRefKind, id);
        break;
    case TRIGGER_DIGITAL_INPUT:
    case TRIGGER_ANALOG_INPUT:
        countProgrammingFeature(9);
        break;
    case TRIGGER_SERIAL_INPUT:
        countProgrammingFeature(10);
        break;
    case TRIGGER_ETHERNET_INPUT:
        countProgrammingFeature(14);
        break;
    case TRIGGER_DMX_INPUT:
    case TRIGGER_DMX_INPUT_STATE:
        countProgrammingFeature(15);
        break;
    case TRIGGER_MIDI_INPUT:
        countProgrammingFeature(11);
        break;
    case TRIGGER_AUDIO_INPUT:
        countProgrammingFeature(13);
        break;
    case TRIGGER_DALI_INPUT:
        countProgrammingFeature(5);
        if (d.eventKind == 3 || d.eventKind == 4)
            countProgrammingFeature(34);
        break;
    case TRIGGER_DALI_BUS_POWER:
    case TRIGGER_DALI_BALLAST_ERRORS:
    case TRIGGER_DALI2_BUTTON_EVENT:
    case TRIGGER_DALI2_OCCUPANCY_EVENT:
    case TRIGGER_DALI2_ILLUMINANCE_EVENT:
        countProgrammingFeature(5);
        break;
    case TRIGGER_REMOTE_DEVICE_ONLINE:
    case TRIGGER_REMOTE_DEVICE_OFFLINE:
        countProgrammingFeature(17);
        break;
    case TRIGGER_HJU_BUTTON:
        countProgrammingFeature(16);
        break;
    case TRIGGER_WKR_BUTTON:
    case TRIGGER_WKR_SLIDER_MOVE:
    case TRIGGER_WKR_COLOUR_CHANGE:
    case TRIGGER_WKR_PAGE_CHANGE:
    case TRIGGER_WKR_KEYPAD_CODE:
    case TRIGGER_TEMPERATURE:
    case TRIGGER_WKR_INACTIVITY:
        addRemoteDeviceUser(d.device, triggerRefKind, id);
        countProgrammingFeature(8);
        break;
    case TRIGGER_CORANT_INDICATOR:
        countProgrammingFeature(23);
        break;
    case TRIGGER_SCENE_STARTED:
    case TRIGGER_SCENE_RELEASED:
        UsageTracker::addReference(staticSceneRefKind, d.scene, triggerRefKind, id);
        UsageTracker::addReference(playbackGroupRefKind, std::uint32_t(trigger.playbackGroupId()),
                                   triggerRefKind, id);
        countProgrammingFeature(6);
        break;
    case TRIGGER_IO_MODULE:
        registerIoModule(triggerRefKind, trigger.ioModuleTemplateIndex(),
                         trigger.ioModuleInstanceId(), id);
        break;
    case TRIGGER_LIVE_VIDEO_SIGNAL:
        countProgrammingFeature(29);
        break;
    case TRIGGER_CLOUD_CONNECTION_STATE:
        countProgrammingFeature(37);
        break;
    case TRIGGER_CONTROLLER_ONLINE:
    case TRIGGER_CONTROLLER_OFFLINE:
        countProgrammingFeature(48);
        break;
    default:
        break;
    }
}

void rebuildConditionUsage(const TriggerCondition& condition)
{
    const TriggerConditionData& d = condition.data();
    const std::uint32_t id = condition.id;
    switch (d.type()) {
    case CONDITION_TIMELINE_RUNNING:
    case CONDITION_TIMELINE_ONSTAGE:
        UsageTracker::addReference(timelineRefKind, d.timeline, conditionRefKind, id);
        UsageTracker::addReference(playbackGroupRefKind, std::uint32_t(condition.playbackGroupId()),
                                   conditionRefKind, id);
        break;
    case CONDITION_SCRIPT:
        UsageTracker::addReference(triggerScriptRefKind, d.script, conditionRefKind, id);
        countProgrammingFeature(19);
        break;
    case CONDITION_DIGITAL_INPUT:
    case CONDITION_DIGITAL_WORD:
    case CONDITION_ANALOG_INPUT:
        countProgrammingFeature(9);
        break;
    case CONDITION_DMX_INPUT:
    case CONDITION_DMX_INPUT_STATE:
        countProgrammingFeature(15);
        break;
    case CONDITION_REMOTE_DEVICE_ONLINE:
        addRemoteDeviceUser(d.device, conditionRefKind, id);
        countProgrammingFeature(17);
        break;
    case CONDITION_HJU_BUTTON:
        addRemoteDeviceUser(d.device, conditionRefKind, id);
        countProgrammingFeature(16);
        break;
    case CONDITION_EDMX_PASS_THRU_DETECTED:
        countProgrammingFeature(21);
        break;
    case CONDITION_DALI_BUS_POWER:
    case CONDITION_DALI_BALLAST_ERRORS:
        UsageTracker::addReference(daliInterfaceRefKind, std::uint32_t(condition.daliInterfaceId()),
                                   conditionRefKind, id);
        countProgrammingFeature(5);
        break;
    case CONDITION_SCENE_ONSTAGE:
        UsageTracker::addReference(staticSceneRefKind, d.scene, conditionRefKind, id);
        UsageTracker::addReference(playbackGroupRefKind, std::uint32_t(condition.playbackGroupId()),
                                   conditionRefKind, id);
        countProgrammingFeature(6);
        break;
    case CONDITION_IO_MODULE:
        registerIoModule(conditionRefKind, condition.ioModuleTemplateIndex(),
                         condition.ioModuleInstanceId(), id);
        break;
    case CONDITION_LIVE_VIDEO_SIGNAL:
        countProgrammingFeature(29);
        break;
    case CONDITION_DISABLE_OUTPUT:
        UsageTracker::countProtocolGuiFeature(d.output, true);
        break;
    case CONDITION_CLOUD_CONNECTION_STATE:
        countProgrammingFeature(37);
        break;
    case CONDITION_WKR_BUTTON_PRESSED:
        addRemoteDeviceUser(d.device, conditionRefKind, id);
        countProgrammingFeature(8);
        break;
    case CONDITION_CONTROLLER_ONLINE:
        countProgrammingFeature(48);
        break;
    default:
        break;
    }
}

// The references and the content-target rule of the intensity and colour actions: target kind
// 3 names a group by id, kind 4 a content target by the target's low byte.
void rebuildLevelTargetUsage(const TriggerActionData& d, std::uint32_t id)
{
    if (d.targetKind == 3 && d.target != Archive::INVALID_OBJECT)
        UsageTracker::addReference(groupRefKind, d.target, actionRefKind, id);
    else if (d.targetKind == 4)
        UsageTracker::countContentTargetGuiFeatures(int(d.target & 0xFF), true);
}

// The variables of the DALI command actions: the address, then by type and command byte.
void countDaliActionVariables(const TriggerActionData& d)
{
    countVariables({d.daliAddressVariable});
    const std::int32_t type = d.type();
    if (type == ACTION_SET_DALI_LEVEL || type == ACTION_RECALL_DALI_SCENE)
        countVariables({d.daliLevelVariable, d.daliFadeTimeVariable});
    const std::uint8_t command = d.dali.kind();
    if (type == ACTION_DALI_COMMAND && command == 10)
        countVariables({d.daliLevelVariable});
    if (command == DaliMacro::SetXyColour)
        countVariables({d.daliXVariable, d.daliYVariable, d.daliLevelVariable, d.daliRedVariable,
                        d.daliGreenVariable, d.daliBlueVariable});
    else if (command == DaliMacro::SetRgbwaColour)
        countVariables({d.daliRedVariable, d.daliGreenVariable, d.daliBlueVariable,
                        d.daliWhiteVariable, d.daliAmberVariable});
    else if (command == DaliMacro::SetColourTemperature)
        countVariables({d.daliLevelVariable});
}

void countIoModuleVariables(const TriggerActionData& d)
{
    if (!d.ioModuleData())
        return;
    for (const auto& property : d.ioModuleData()->propertyValues) {
        if (holdsIoMValue<IoMVariable>(property.second) &&
            ioMValue<IoMVariable>(property.second).index != IoMVariable::noIndex)
            countProgrammingFeature(triggerVariableFeature);
    }
}

void rebuildTimelineActionUsage(const TriggerActionData& d, std::uint32_t id)
{
    UsageTracker::addReference(timelineRefKind, d.target, actionRefKind, id);
    switch (d.type()) {
    case ACTION_START_TIMELINE:
        UsageTracker::addReference(playbackGroupRefKind, std::uint32_t(d.releaseGroup),
                                   actionRefKind, id);
        countVariables({d.targetVariable});
        break;
    case ACTION_SET_TIMELINE_RATE:
        countVariables({d.targetVariable, d.rateVariable});
        break;
    case ACTION_SET_TIMELINE_POSITION:
        countVariables({d.targetVariable, d.positionVariable});
        break;
    default:
        countVariables({d.targetVariable});
        break;
    }
}

void rebuildPanelActionUsage(const TriggerActionData& d, std::uint32_t id)
{
    addRemoteDeviceUser(d.device, actionRefKind, id);
    countProgrammingFeature(8);
    switch (d.type()) {
    case ACTION_SET_WKR_CONTROL_VALUE:
        countVariables({d.slotVariable, d.valueVariable, d.deviceVariable});
        break;
    case ACTION_SET_WKR_CONTROL_STATE:
        countVariables({d.stateVariable, d.deviceVariable});
        break;
    case ACTION_SET_WKR_CAPTION:
        countVariables({d.captionVariable, d.deviceVariable});
        break;
    case ACTION_SET_WKR_PAGE:
        countVariables({d.pageVariable, d.deviceVariable});
        break;
    case ACTION_SET_SCREEN_BRIGHTNESS:
        countVariables({d.brightnessVariable, d.deviceVariable});
        break;
    default:
        countVariables({d.deviceVariable});
        break;
    }
}

void rebuildActionUsage(const TriggerAction& action)
{
    const TriggerActionData& d = action.data();
    const std::uint32_t id = action.id;
    switch (d.type()) {
    case ACTION_START_TIMELINE:
    case ACTION_RELEASE_TIMELINE:
    case ACTION_TOGGLE_TIMELINE:
    case ACTION_PAUSE_TIMELINE:
    case ACTION_RESUME_TIMELINE:
    case ACTION_SET_TIMELINE_RATE:
    case ACTION_SET_TIMELINE_POSITION:
        rebuildTimelineActionUsage(d, id);
        break;
    case ACTION_RELEASE_ALL_TIMELINES:
        UsageTracker::addReference(playbackGroupRefKind, std::uint32_t(d.releaseGroup),
                                   actionRefKind, id);
        break;
    case ACTION_ENQUEUE_TRIGGER:
        UsageTracker::addReference(triggerRefKind, d.target, actionRefKind, id);
        countVariables({d.targetVariable});
        break;
    case ACTION_RUN_SCRIPT:
        UsageTracker::addReference(triggerScriptRefKind, d.target, actionRefKind, id);
        countProgrammingFeature(19);
        break;
    case ACTION_SET_INTENSITY:
    case ACTION_INCREASE_INTENSITY:
    case ACTION_DECREASE_INTENSITY:
        rebuildLevelTargetUsage(d, id);
        countVariables({d.targetVariable, d.levelVariable, d.fadeVariable, d.delayVariable});
        break;
    case ACTION_SET_FIXTURE_RGB:
    case ACTION_CLEAR_FIXTURE_RGB:
        rebuildLevelTargetUsage(d, id);
        countVariables({d.compositionVariable, d.targetVariable, d.timeVariable, d.redVariable,
                        d.greenVariable, d.blueVariable, d.intensityVariable,
                        d.temperatureVariable});
        break;
    case ACTION_SET_TEXT_SLOT:
        countVariables({d.slotVariable, d.valueVariable});
        break;
    case ACTION_SET_TIMECODE:
        countProgrammingFeature(12);
        break;
    case ACTION_SERIAL_OUTPUT:
        countProgrammingFeature(10);
        break;
    case ACTION_ETHERNET_OUTPUT:
        countProgrammingFeature(14);
        countVariables({d.addressVariable, d.portVariable});
        break;
    case ACTION_MIDI_OUTPUT:
        countProgrammingFeature(11);
        break;
    case ACTION_DIGITAL_OUTPUT:
        countProgrammingFeature(9);
        countVariables({d.deviceVariable, d.outputVariable, d.stateVariable});
        break;
    case ACTION_SET_DALI_LEVEL:
    case ACTION_RECALL_DALI_SCENE:
    case ACTION_DALI_COMMAND:
    case ACTION_START_DALI_EMERGENCY_TEST:
    case ACTION_STOP_DALI_EMERGENCY_TEST:
    case ACTION_MARK_DALI_BALLAST_FIXED:
        UsageTracker::addReference(daliInterfaceRefKind, std::uint32_t(action.daliInterfaceId()),
                                   actionRefKind, id);
        countProgrammingFeature(5);
        if (d.type() == ACTION_DALI_COMMAND &&
            (d.dali.kind() == DaliMacro::LightSensor || d.dali.kind() == DaliMacro::MotionSensor))
            countProgrammingFeature(34);
        countDaliActionVariables(d);
        break;
    case ACTION_DISABLE_AUDIO_INPUT:
        countProgrammingFeature(13);
        break;
    case ACTION_SET_HJU_BUTTON_LED:
        countProgrammingFeature(16);
        countVariables({d.deviceVariable, d.buttonVariable, d.levelVariable});
        break;
    case ACTION_SET_WKR_CONTROL_VALUE:
    case ACTION_SET_WKR_CONTROL_STATE:
    case ACTION_SET_WKR_CAPTION:
    case ACTION_SET_WKR_PAGE:
    case ACTION_DISABLE_WKR:
    case ACTION_SET_SCREEN_BRIGHTNESS:
    case ACTION_LOCK_WKR:
    case ACTION_SET_WKR_BUTTON_PRESSED:
        rebuildPanelActionUsage(d, id);
        break;
    case ACTION_TOGGLE_EDMX_PASS_THRU:
        countProgrammingFeature(21);
        break;
    case ACTION_CORANT_ACTION:
        countProgrammingFeature(23);
        countVariables({d.numberVariable, d.spaceVariable, d.levelVariable, d.timeVariable});
        break;
    case ACTION_START_SCENE:
        UsageTracker::addReference(staticSceneRefKind, d.target, actionRefKind, id);
        UsageTracker::addReference(playbackGroupRefKind, std::uint32_t(d.releaseGroup),
                                   actionRefKind, id);
        countProgrammingFeature(6);
        countVariables({d.targetVariable});
        break;
    case ACTION_RELEASE_SCENE:
    case ACTION_TOGGLE_SCENE:
        UsageTracker::addReference(staticSceneRefKind, d.target, actionRefKind, id);
        countProgrammingFeature(6);
        countVariables({d.targetVariable});
        break;
    case ACTION_TRANSITION_CONTENT_TARGET:
        UsageTracker::countContentTargetGuiFeatures(d.contentTarget, true);
        countVariables({d.compositionVariable, d.fadeVariable, d.delayVariable, d.extraVariable});
        if (d.property >= 1 && d.property <= 3)
            countVariables({d.propertyVariable});
        break;
    case ACTION_SET_CONTENT_TARGET_BLUR:
        UsageTracker::countContentTargetGuiFeatures(d.contentTarget, true);
        countVariables({d.compositionVariable, d.radiusVariable, d.fadeVariable, d.delayVariable});
        break;
    case ACTION_IO_MODULE:
        registerIoModule(actionRefKind, action.ioModuleTemplateIndex(), action.ioModuleInstanceId(),
                         id);
        countIoModuleVariables(d);
        break;
    case ACTION_DISABLE_OUTPUT:
        UsageTracker::countProtocolGuiFeature(d.outputKind, true);
        break;
    case ACTION_SET_VOLUME:
        countProgrammingFeature(32);
        countVariables({d.volumeVariable});
        break;
    case ACTION_LOG_MESSAGE:
        countVariables({d.messageVariable});
        break;
    case ACTION_CLOUD_ALERT:
    case ACTION_RUN_CLOUD_TASK:
    case ACTION_CLOUD_RERUN_EVENT:
        countProgrammingFeature(37);
        break;
    case ACTION_DALI2_SET_FEEDBACK:
        UsageTracker::addReference(daliInterfaceRefKind, std::uint32_t(action.daliInterfaceId()),
                                   actionRefKind, id);
        countProgrammingFeature(5);
        countVariables({d.addressVariable, d.instanceVariable});
        break;
    default:
        break;
    }
}

// After the actions: a project that uses trigger variables has the feature switched on when
// its state reads off (also the reading when no state is stored).
void applyTriggerVariablesSwitch()
{
    if (!UsageTracker::isGuiFeatureUsed(triggerVariableFeature))
        return;
    const Archive::ConstObjectPtr<GuiFeatures> features =
        Archive::findCurrentObject<GuiFeatures>(GuiFeatures::singletonId);
    if (!features || features->state(triggerVariableFeature) != GuiFeatures::Disabled)
        return;
    const Archive::ObjectPtr<GuiFeatures> editable =
        Archive::editObject<GuiFeatures>(GuiFeatures::singletonId);
    if (editable)
        editable->setState(triggerVariableFeature, GuiFeatures::Enabled);
}

} // namespace

void UsageTracker::rebuildTimelineUsage()
{
    const Archive::ObjectPtr<TimelineUsage> record = edit<TimelineUsage>();
    if (!record)
        return;
    record->userNumbers.reset();
    forEachProgrammingObject<Timeline>([&](const Timeline& timeline) {
        record->userNumbers.markUsed(timeline.userObjectId().number(), true);
        timeline.forEachElement([&](const TimelineFragment& fragment) {
            rebuildElementUsage(*record, timeline, fragment.getId());
        });
        // The class sets hold the timeline capacity; an id beyond it is left out.
        const std::uint8_t timelineClass = timeline.options().timecodeSource;
        auto found = record->timelinesByClass.find(timelineClass);
        if (found == record->timelinesByClass.end())
            found = record->timelinesByClass.emplace(timelineClass, bitvector(timelineClassSetSize))
                        .first;
        assignBit(found->second, timeline.id, true);
        addReference(playbackGroupRefKind, timeline.scopeWord(), timelineRefKind, timeline.id);
    });
}

void UsageTracker::rebuildTriggerUsage()
{
    if (const Archive::ObjectPtr<TriggerUsage> record = edit<TriggerUsage>())
        record->userNumbers.reset();
    forEachProgrammingObject<Trigger>([](const Trigger& trigger) {
        if (const Archive::ObjectPtr<TriggerUsage> record = edit<TriggerUsage>())
            record->userNumbers.markUsed(trigger.userObjectId().number(), true);
        registerController(&TriggerUsage::triggersByController, trigger.data().controller,
                           trigger.id);
        registerController(&TriggerUsage::triggersBySecondController,
                           trigger.data().evaluationScope, trigger.id);
        rebuildTriggerTypeUsage(trigger);
        addReference(daliInterfaceRefKind, std::uint32_t(trigger.daliInterfaceId()), triggerRefKind,
                     trigger.id);
    });
    forEachProgrammingObject<TriggerCondition>(
        [](const TriggerCondition& condition) { rebuildConditionUsage(condition); });
    forEachProgrammingObject<TriggerAction>([](const TriggerAction& action) {
        registerController(&TriggerUsage::actionsByController, action.controller(), action.id);
        rebuildActionUsage(action);
    });
    applyTriggerVariablesSwitch();
}
