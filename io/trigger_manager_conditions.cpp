// The condition checks of TriggerManager: the playback, script and IO-module conditions that the
// application can evaluate; every other condition kind holds.
#include "io/trigger_manager.h"

#include "io/io_module_trigger_access.h"
#include "io/trigger_event.h"
#include "io/trigger_script_runner.h"

#include "model/object_display_names.h"
#include "model/programming/playback_group.h"
#include "model/trigger.h"
#include "model/trigger_condition.h"
#include "model/trigger_condition_type.h"

#include "components/lx_engine/playback/playback_api.h"

#include "script/lua/script_log_levels.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/logging.h"

namespace {

constexpr std::uint32_t noObject = 0xFFFFFFFFu;
constexpr std::uint32_t conditionArray = 17;
constexpr std::uint32_t scriptArray = 29;

// A display name for a log line. It is passed as an argument, never as the format, so a "%" in
// it is printed as it stands.
QByteArray logName(const QString& name)
{
    return name.toUtf8();
}

QByteArray playbackGroupName(std::uint32_t groupId)
{
    return logName(getPlaybackGroupUserName(groupId, false));
}

void conditionLine(const char* format, const char* a, const char* b, const char* c = "")
{
    gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel, format, a, b, c);
}

} // namespace

bool TriggerManager::checkConditions(const Trigger& trigger, const TriggerEvent& event)
{
    for (const std::uint32_t id : trigger.conditionIds()) {
        const auto condition = Archive::ConstObjectPtr<TriggerCondition>::find(id);
        if (!condition)
            continue;
        if (evaluateCondition(trigger, id, condition->data(), condition->negate(), event))
            continue;
        gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel,
                  "Trigger %d rejected - conditions were not satisfied",
                  static_cast<int>(trigger.userObjectId().number()));
        return false;
    }
    return true;
}

bool TriggerManager::evaluateCondition(const Trigger& trigger, std::uint32_t conditionId,
                                       const TriggerConditionData& data, bool negate,
                                       const TriggerEvent& event)
{
    switch (data.type()) {
    case CONDITION_TIMELINE_RUNNING:
        return evaluateTimelineRunning(data, negate);
    case CONDITION_TIMELINE_ONSTAGE:
        return evaluateTimelineOnstage(data, negate);
    case CONDITION_SCENE_ONSTAGE:
        return evaluateSceneOnstage(data, negate);
    case CONDITION_SCRIPT:
        return evaluateScript(trigger, conditionId, data, negate, event);
    case CONDITION_IO_MODULE:
        return evaluateIoModule(data, negate, event);
    default:
        return true;
    }
}

bool TriggerManager::evaluateTimelineRunning(const TriggerConditionData& data, bool negate)
{
    const char* holding = data.orHoldingAtEnd ? " or holding at end" : "";
    if (data.timeline != noObject) {
        const auto index = static_cast<std::int32_t>(data.timeline);
        const bool state = data.orHoldingAtEnd ? PlaybackAPI::isTimelineRunningOrHolding(index)
                                               : PlaybackAPI::isTimelineRunning(index);
        if (state != negate)
            return true;
        conditionLine("CONDITION Timeline Running: %s is %srunning%s",
                      logName(timelineDisplayName(data.timeline)).constData(), negate ? "" : "not ",
                      holding);
        return false;
    }
    if (data.group == noObject)
        return true;
    const auto group = static_cast<std::int32_t>(data.group);
    const bool state = data.orHoldingAtEnd ? PlaybackAPI::isAnyTimelineRunningOrHolding(group)
                                           : PlaybackAPI::isAnyTimelineRunning(group);
    if (state != negate)
        return true;
    conditionLine("CONDITION Timeline Running: %s timeline in group %s is running%s",
                  negate ? "a" : "no", playbackGroupName(data.group).constData(), holding);
    return false;
}

bool TriggerManager::evaluateTimelineOnstage(const TriggerConditionData& data, bool negate)
{
    if (data.timeline != noObject) {
        if (PlaybackAPI::isTimelineOnstage(static_cast<std::int32_t>(data.timeline)) != negate)
            return true;
        conditionLine("CONDITION Timeline Onstage: %s is %sonstage",
                      logName(timelineDisplayName(data.timeline)).constData(),
                      negate ? "" : "not ");
        return false;
    }
    if (data.group == noObject)
        return true;
    if (PlaybackAPI::isAnyTimelineOnstage(static_cast<std::int32_t>(data.group)) != negate)
        return true;
    conditionLine("CONDITION Timeline Onstage: %s timeline in group %s is onstage",
                  negate ? "a" : "no", playbackGroupName(data.group).constData());
    return false;
}

bool TriggerManager::evaluateSceneOnstage(const TriggerConditionData& data, bool negate)
{
    if (data.scene != noObject) {
        if (PlaybackAPI::isStaticSceneOnstage(static_cast<std::int32_t>(data.scene)) != negate)
            return true;
        conditionLine("CONDITION Scene Onstage: %s is %sonstage",
                      logName(staticSceneDisplayName(data.scene)).constData(),
                      negate ? "" : "not ");
        return false;
    }
    if (data.group == noObject)
        return true;
    if (PlaybackAPI::isAnyStaticSceneOnstage(static_cast<std::int32_t>(data.group)) != negate)
        return true;
    conditionLine("CONDITION Scene Onstage: %s scene in group %s is onstage", negate ? "a" : "no",
                  playbackGroupName(data.group).constData());
    return false;
}

bool TriggerManager::evaluateScript(const Trigger& trigger, std::uint32_t conditionId,
                                    const TriggerConditionData& data, bool negate,
                                    const TriggerEvent& event)
{
    if (data.script == noObject && data.text.isEmpty())
        return true;
    TriggerScriptRunner* runner = m_scriptRunner;
    if (!runner)
        return false;
    const std::uint32_t array = data.script != noObject ? scriptArray : conditionArray;
    const std::uint32_t object = data.script != noObject ? data.script : conditionId;
    const bool result =
        runner->run(array, object, &event,
                    static_cast<std::int32_t>(trigger.userObjectId().number()), "CONDITION Script");
    if (result != negate)
        return true;
    gDebugLog(ScriptApi::triggerLogCategory, ScriptApi::normalLogLevel, "%s: script returned %s",
              "CONDITION Script", result ? "true" : "false");
    return false;
}

bool TriggerManager::evaluateIoModule(const TriggerConditionData& data, bool negate,
                                      const TriggerEvent& event)
{
    IoModuleTriggerAccess* access = m_ioModuleAccess;
    return access && data.ioModuleData() &&
           access->testCondition(*data.ioModuleData(), event, negate);
}
