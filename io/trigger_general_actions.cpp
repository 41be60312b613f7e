// The dispatch of trigger actions (TriggerManager::doActions) and the actions that are not about
// timelines, scenes or DALI: pause and resume all, intensity masters, fixture and group colour
// overrides, text slots, enqueue trigger, scripts, timecode, volume, log messages, IO-module
// actions and the remote-site requests. While time triggers run at startup, the actions with
// outside effects are blocked with a line saying so. Actions on controller hardware have no
// effect in the application.
#include "io/trigger_action_handlers.h"
#include "io/trigger_manager.h"

#include "io/io_module_trigger_access.h"
#include "io/rerun_cloud_last_event.h"
#include "io/run_cloud_task_event.h"
#include "io/send_harvix_alert_event.h"
#include "io/trigger_event.h"
#include "io/trigger_script_runner.h"
#include "io/trigger_variables.h"

#include "model/fixture.h"
#include "model/object_display_names.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_action_data.h"
#include "model/trigger_action_type.h"

#include "components/lx_engine/playback/override_data.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/text_generator.h"

#include "protocols/timecode.h"

#include "script/lua/script_log_levels.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/logging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUuid>

#include <algorithm>

namespace TriggerActions {

namespace {

constexpr std::uint16_t noGeneralVariable = 0xFFFF;
constexpr std::uint32_t actionArray = 18;
constexpr std::uint32_t triggerScriptArray = 29;
constexpr std::uint32_t noScript = 0xFFFFFFFFu;
constexpr unsigned int startupBlockLevel = ScriptApi::debugLogLevel;
constexpr std::int32_t maximumVolume = 100;

template <typename... Args> void generalLine(unsigned int level, const char* format, Args... args)
{
    gDebugLog(ScriptApi::triggerLogCategory, level, format, args...);
}

void blockedOutput(const char* action)
{
    generalLine(startupBlockLevel,
                "ACTION %s: Output is blocked when running time triggers at startup", action);
}

// "MUV " for an output that goes to a remote device rather than the controller itself.
const char* devicePrefix(const TriggerActionData& data)
{
    return data.device.isControllerItself() ? "" : "MUV ";
}

void postToApplication(QEvent* event)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, event, Qt::NormalEventPriority);
    else
        delete event;
}

// Fade or delay in hundredths: the stored milliseconds, or the captured variable.
bool actionTime(const TriggerEvent& event, std::int32_t milliseconds, std::uint16_t variable,
                const char* valueName, const char* actionName, std::int32_t& hundredths)
{
    if (variable == noGeneralVariable) {
        hundredths = milliseconds / 10;
        return true;
    }
    return TriggerVariables::timeFromVariable(event, hundredths, variable, valueName, actionName);
}

void intensityMaster(const TriggerEvent& event, const TriggerActionData& data)
{
    const char* name = data.type() == ACTION_SET_INTENSITY        ? "Master Intensity"
                       : data.type() == ACTION_INCREASE_INTENSITY ? "Increase Intensity"
                                                                  : "Decrease Intensity";
    QString targetName;
    const auto target =
        TriggerVariables::selectTarget(data.targetVariable, event.variables, data.targetKind,
                                       static_cast<std::int32_t>(data.target), targetName, name);
    if (!target)
        return;
    TriggerVariables::LevelSelector selector;
    selector.level = static_cast<std::uint8_t>(data.level);
    selector.variable = data.levelVariable;
    std::int32_t fraction = 0;
    std::uint8_t byte = 0;
    if (!TriggerVariables::selectLevel(event, selector, fraction, byte, name))
        return;
    if (data.type() == ACTION_SET_INTENSITY)
        fraction = std::clamp<std::int32_t>(fraction, 0, 0x10000);
    std::int32_t fade = 0;
    std::int32_t delay = 0;
    if (!actionTime(event, data.fadeTime, data.fadeVariable, "fade", name, fade) ||
        !actionTime(event, data.delay, data.delayVariable, "delay", name, delay))
        return;
    const int percent = (byte * 100 + 128) / 255;
    const QByteArray shown = targetName.toUtf8();
    if (data.type() == ACTION_SET_INTENSITY)
        generalLine(4, "ACTION Master Intensity of %s to %d%% (0x%02x)", shown.constData(), percent,
                    byte);
    else
        generalLine(ScriptApi::extendedLogLevel, "ACTION %s of %s by %d%% (0x%02x)", name,
                    shown.constData(), percent, byte);
    std::uint32_t key = 0;
    if (target->kind == TriggerVariables::GroupTarget)
        key = (target->value << 16) | 1u;
    else if (target->kind == TriggerVariables::ContentTarget)
        key = (target->value << 24) +
              ((static_cast<std::uint32_t>(data.controller) & 0xFFu) << 16) + 2u;
    const auto time = static_cast<std::uint64_t>(event.time);
    if (data.type() == ACTION_SET_INTENSITY)
        PlaybackAPI::setIntensityMaster(key, time, fraction, fade, delay);
    else if (data.type() == ACTION_INCREASE_INTENSITY)
        PlaybackAPI::raiseIntensityMaster(key, time, fraction, fade, delay);
    else
        PlaybackAPI::lowerIntensityMaster(key, time, fraction, fade, delay);
}

bool isDaliFixture(std::uint32_t fixtureId)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    return fixture && fixture->daliType() != Fixture::notDali;
}

void setRgb(const TriggerEvent& event, const TriggerActionData& data)
{
    static const char* const channelNames[] = {"intensity", "red", "green", "blue", "temperature"};
    static const std::uint8_t channelBits[] = {0x08, 0x01, 0x02, 0x04, 0x10};
    QString targetName;
    const auto target = TriggerVariables::selectTarget(
        data.targetVariable, event.variables, data.targetKind,
        static_cast<std::int32_t>(data.target), targetName, "Set RGB");
    if (!target)
        return;
    const std::uint8_t bytes[] = {data.intensity, data.red, data.green, data.blue,
                                  data.temperature};
    const std::uint16_t variables[] = {data.intensityVariable, data.redVariable, data.greenVariable,
                                       data.blueVariable, data.temperatureVariable};
    std::int32_t values[5];
    QString text;
    for (int channel = 0; channel < 5; ++channel) {
        values[channel] = -1;
        if ((data.channelMask & channelBits[channel]) == 0) {
            text += QLatin1Char('-');
        } else if (variables[channel] == noGeneralVariable) {
            values[channel] = (bytes[channel] * 0x10000 + 127) / 255;
            text += QString::number(bytes[channel]);
        } else if (variables[channel] >= event.variables.size()) {
            generalLine(ScriptApi::normalLogLevel,
                        "ACTION Set RGB: Couldn't set colour - insufficient captured variables");
        } else {
            std::int32_t fraction = 0;
            const char* error = nullptr;
            if (event.variables[variables[channel]].toFraction(fraction, &error)) {
                values[channel] = std::clamp<std::int32_t>(fraction, 0, 0x10000);
                text += QString::number(
                    (static_cast<std::int64_t>(values[channel]) * 255 + 0x8000) / 0x10000);
            } else {
                generalLine(ScriptApi::normalLogLevel,
                            "ACTION Set RGB: Variable type unsuitable for setting %s level (%s)",
                            channelNames[channel], error ? error : "");
            }
        }
        if (channel < 4)
            text += QLatin1Char(',');
    }
    std::int32_t fade = 0;
    if (!actionTime(event, data.time, data.timeVariable, "fade", "Set RGB", fade))
        return;
    UserApi::OverrideData record;
    record.intensity = values[0];
    record.red = values[1];
    record.green = values[2];
    record.blue = values[3];
    record.temperature = values[4];
    record.fade = fade;
    record.crossfadePath = data.crossfadePath;
    const QByteArray shown = targetName.toUtf8();
    int answer = -1;
    if (target->kind == TriggerVariables::GroupTarget) {
        answer = PlaybackAPI::setGroupOverride(static_cast<std::int32_t>(target->value), record);
    } else if (target->kind == TriggerVariables::FixtureTarget) {
        if (isDaliFixture(target->value)) {
            generalLine(ScriptApi::normalLogLevel, "ACTION Set RGB: %s is not a valid target",
                        shown.constData());
            return;
        }
        answer = PlaybackAPI::setFixtureOverride(static_cast<std::int32_t>(target->value), record);
    }
    if (answer == 1)
        generalLine(ScriptApi::normalLogLevel, "ACTION Set RGB: No fixtures locally for %s",
                    shown.constData());
    else if (answer == 0)
        generalLine(ScriptApi::extendedLogLevel, "ACTION Set RGB set %s to (%s) in %.2f seconds",
                    shown.constData(), text.toUtf8().constData(), fade / 100.0);
}

void clearRgb(const TriggerEvent& event, const TriggerActionData& data)
{
    QString targetName;
    const auto target = TriggerVariables::selectTarget(
        data.targetVariable, event.variables, data.targetKind,
        static_cast<std::int32_t>(data.target), targetName, "Clear RGB");
    if (!target)
        return;
    std::int32_t fade = 0;
    if (!actionTime(event, data.time, data.timeVariable, "fade", "Clear RGB", fade))
        return;
    const QByteArray shown = targetName.toUtf8();
    int answer = -1;
    if (target->kind == TriggerVariables::GroupTarget) {
        answer = PlaybackAPI::clearGroupOverride(static_cast<std::int32_t>(target->value), fade);
        if (answer == 1)
            generalLine(ScriptApi::normalLogLevel,
                        "ACTION Clear RGB: No group contents locally for %s",
                        groupDisplayName(target->value).toUtf8().constData());
    } else if (target->kind == TriggerVariables::FixtureTarget) {
        if (isDaliFixture(target->value)) {
            generalLine(ScriptApi::normalLogLevel, "ACTION Clear RGB: %s is not a valid target",
                        shown.constData());
            return;
        }
        answer = PlaybackAPI::clearFixtureOverride(static_cast<std::int32_t>(target->value), fade);
        if (answer == 1) {
            const auto fixture = Archive::ConstObjectPtr<Fixture>::find(target->value);
            generalLine(ScriptApi::normalLogLevel,
                        "ACTION Clear RGB: No fixtures locally for fixture %d",
                        fixture ? static_cast<int>(fixture->userId().number()) : -1);
        }
    }
    if (answer == 0)
        generalLine(ScriptApi::extendedLogLevel, "ACTION Clear RGB cleared %s in %.2f seconds",
                    shown.constData(), fade / 100.0);
}

void setTextSlot(const TriggerEvent& event, const TriggerActionData& data)
{
    QString name;
    if (data.slotVariable == noGeneralVariable) {
        name = QString::fromUtf8(reinterpret_cast<const char*>(data.message.bytes.data()),
                                 static_cast<int>(data.message.bytes.size()));
    } else {
        const auto selected = TriggerVariables::selectText(data.slotVariable, event.variables,
                                                           "Set Text Slot", "text slot name");
        if (!selected)
            return;
        if (selected->isEmpty()) {
            generalLine(ScriptApi::normalLogLevel,
                        "ACTION Set Text Slot: Captured variable (%d) does not correspond to a "
                        "text slot name",
                        static_cast<int>(data.slotVariable));
            return;
        }
        if (*selected == QLatin1String("time") || *selected == QLatin1String("date")) {
            generalLine(ScriptApi::normalLogLevel,
                        "ACTION Set Text Slot: Captured variable (%d) corresponds to a read-only "
                        "text slot name",
                        static_cast<int>(data.slotVariable));
            return;
        }
        name = *selected;
    }
    QString value = data.text;
    if (data.valueVariable != noGeneralVariable) {
        const auto selected = TriggerVariables::selectText(data.valueVariable, event.variables,
                                                           "Set Text Slot", "text slot");
        if (!selected)
            return;
        value = *selected;
    }
    generalLine(ScriptApi::extendedLogLevel, "ACTION Set Text Slot: %s set to %s",
                name.toUtf8().constData(), value.toUtf8().constData());
    TextGenerator::instance().setSlotValue(name, value);
}

void enqueueTrigger(const Trigger& running, const TriggerEvent& event,
                    const TriggerActionData& data)
{
    TriggerManager& manager = TriggerManager::instance();
    std::int32_t targetId = static_cast<std::int32_t>(data.target);
    if (data.targetVariable != noGeneralVariable) {
        if (data.targetVariable >= event.variables.size()) {
            generalLine(ScriptApi::normalLogLevel, "ACTION Enqueue Trigger: Couldn't select "
                                                   "trigger - insufficient captured variables");
            return;
        }
        std::int32_t number = 0;
        const char* error = nullptr;
        if (!event.variables[data.targetVariable].toInt(number, &error)) {
            generalLine(ScriptApi::normalLogLevel,
                        "ACTION Enqueue Trigger: Variable type unsuitable for trigger selection "
                        "(%s)",
                        error ? error : "");
            return;
        }
        targetId = manager.findTriggerByNumber(number);
        if (targetId == -1) {
            generalLine(ScriptApi::normalLogLevel,
                        "ACTION Enqueue Trigger: Captured variable (%d) does not correspond to a "
                        "trigger number",
                        number);
            return;
        }
    } else if (targetId == -1) {
        return;
    }
    if (event.targeted() && event.triggerId() == targetId) {
        generalLine(ScriptApi::extendedLogLevel,
                    "ACTION Enqueue Trigger: A trigger cannot enqueue itself");
        return;
    }
    generalLine(
        ScriptApi::normalLogLevel, "ACTION Enqueue Trigger: %s",
        triggerDisplayName(static_cast<std::uint32_t>(targetId), true).toUtf8().constData());
    std::vector<ScriptApi::Variant> variables = event.variables;
    // The appended values describe the running trigger, whatever the event's payload holds.
    if (data.option1) {
        ScriptApi::Variant number;
        number.setInt(static_cast<std::int32_t>(running.userObjectId().number()), -1);
        variables.push_back(number);
    }
    if (data.option2) {
        ScriptApi::Variant name;
        name.setString(triggerDisplayName(running).toUtf8().constData());
        variables.push_back(name);
    }
    if (data.option3) {
        ScriptApi::Variant comment;
        comment.setString(running.comment().toUtf8().constData());
        variables.push_back(comment);
    }
    manager.enqueueTrigger(targetId, variables, data.testConditions, data.controller != -2);
}

void runScript(const Trigger& running, const TriggerEvent& event, const TriggerActionData& data,
               std::uint32_t actionId, bool startup)
{
    static const char prefix[] = "ACTION Run Script";
    if (startup) {
        generalLine(startupBlockLevel,
                    "%s: Script execution is blocked when running time triggers at startup",
                    prefix);
        return;
    }
    TriggerScriptRunner* runner = TriggerManager::instance().scriptRunner();
    const auto number = static_cast<std::int32_t>(running.userObjectId().number());
    if (data.target != noScript) {
        generalLine(ScriptApi::extendedLogLevel, "%s: Running script %s", prefix,
                    triggerScriptDisplayName(data.target).toUtf8().constData());
        if (runner)
            runner->run(triggerScriptArray, data.target, &event, number, prefix);
    } else if (!data.text.isEmpty()) {
        generalLine(ScriptApi::extendedLogLevel, "%s: Running quick script", prefix);
        if (runner)
            runner->run(actionArray, actionId, &event, number, prefix);
    }
}

void setTimecode(const TriggerActionData& data)
{
    constexpr std::uint32_t noBus = 112;
    if (data.bus == noBus)
        return;
    generalLine(
        ScriptApi::normalLogLevel, "ACTION Set Timecode set bus %d to %s (%s)",
        static_cast<int>(data.bus) - 99,
        Timecode::textFromMilliseconds(static_cast<std::uint32_t>(data.time), data.timecodeType)
            .toUtf8()
            .constData(),
        timecodeTypeName(data.timecodeType).toUtf8().constData());
}

void setVolume(const TriggerEvent& event, const TriggerActionData& data)
{
    std::int32_t value = static_cast<std::uint8_t>(data.volume);
    if (data.volumeVariable != noGeneralVariable) {
        if (data.volumeVariable >= event.variables.size()) {
            generalLine(ScriptApi::normalLogLevel,
                        "ACTION Set Volume: Couldn't set volume - insufficient captured variables");
            return;
        }
        std::int32_t fraction = 0;
        const char* error = nullptr;
        if (!event.variables[data.volumeVariable].toFraction(fraction, &error)) {
            generalLine(ScriptApi::normalLogLevel,
                        "ACTION Set Volume: Variable type unsuitable for volume (%s)",
                        error ? error : "");
            return;
        }
        value = static_cast<std::int32_t>((static_cast<std::int64_t>(fraction) * 100) >> 16);
    }
    // The engine's range is 0 to 100.
    value = std::clamp(value, 0, maximumVolume);
    PlaybackAPI::setVolume(value);
    generalLine(ScriptApi::normalLogLevel, "ACTION Set Volume: %d", value);
}

void logMessage(const TriggerEvent& event, const TriggerActionData& data)
{
    const auto message = TriggerVariables::resolveMessage(
        data.message, data.messageVariable, event.variables, "Log Message", "log message");
    if (message)
        generalLine(data.logLevel, "%s", message->toUtf8().constData());
}

void remoteSiteNotification(const TriggerEvent& event, const TriggerActionData& data)
{
    static const char name[] = "Remote Site Notification";
    const auto message = TriggerVariables::resolveMessage(data.message, data.messageVariable,
                                                          event.variables, name, "message");
    if (!message)
        return;
    if (message->isEmpty()) {
        generalLine(ScriptApi::normalLogLevel, "ACTION %s: Message resolved to an empty string",
                    name);
        return;
    }
    postToApplication(
        new SendHarvixAlertEvent(data.severity, QDateTime::currentMSecsSinceEpoch(), *message));
    generalLine(ScriptApi::normalLogLevel, "ACTION %s: %s", name, message->toUtf8().constData());
}

void runRemoteSiteTask(const TriggerActionData& data)
{
    constexpr std::size_t uuidSize = 16;
    if (data.message.bytes.size() < uuidSize) {
        generalLine(ScriptApi::normalLogLevel, "ACTION Run Remote Site Task: Invalid task id");
        return;
    }
    const QUuid task = QUuid::fromRfc4122(QByteArray(
        reinterpret_cast<const char*>(data.message.bytes.data()), static_cast<int>(uuidSize)));
    postToApplication(new RunCloudTaskEvent(task));
    generalLine(ScriptApi::normalLogLevel, "ACTION Run Remote Site Task: %s",
                data.text.toUtf8().constData());
}

void ioModuleAction(const TriggerEvent& event, const TriggerActionData& data)
{
    TriggerManager& manager = TriggerManager::instance();
    if (TriggerScriptRunner* runner = manager.scriptRunner())
        runner->setCurrentEvent(&event);
    IoModuleTriggerAccess* access = manager.ioModuleTriggerAccess();
    if (access && data.ioModuleData())
        access->performAction(*data.ioModuleData(), event);
}

} // namespace

bool runGeneralAction(const Trigger& trigger, const TriggerEvent& event,
                      const TriggerActionData& data, std::uint32_t actionId, bool startup)
{
    const auto time = static_cast<std::uint64_t>(event.time);
    switch (data.type()) {
    case ACTION_PAUSE_ALL:
        PlaybackAPI::pauseAllTimelines(time);
        generalLine(ScriptApi::normalLogLevel, "ACTION Pause All");
        return true;
    case ACTION_RESUME_ALL:
        PlaybackAPI::resumeAllTimelines(time);
        generalLine(ScriptApi::normalLogLevel, "ACTION Resume All");
        return true;
    case ACTION_ENQUEUE_TRIGGER:
        enqueueTrigger(trigger, event, data);
        return true;
    case ACTION_RUN_SCRIPT:
        runScript(trigger, event, data, actionId, startup);
        return true;
    case ACTION_HARDWARE_RESET:
        if (startup)
            generalLine(startupBlockLevel, "ACTION Hardware Reset: Hardware Reset is blocked "
                                           "when running time triggers at startup");
        return true;
    case ACTION_SET_INTENSITY:
    case ACTION_INCREASE_INTENSITY:
    case ACTION_DECREASE_INTENSITY:
        intensityMaster(event, data);
        return true;
    case ACTION_SET_FIXTURE_RGB:
        setRgb(event, data);
        return true;
    case ACTION_CLEAR_FIXTURE_RGB:
        clearRgb(event, data);
        return true;
    case ACTION_SET_TEXT_SLOT:
        setTextSlot(event, data);
        return true;
    case ACTION_SET_TIMECODE:
        setTimecode(data);
        return true;
    case ACTION_SERIAL_OUTPUT:
        if (startup)
            generalLine(startupBlockLevel,
                        "ACTION %sSerial Output: Output is blocked when running time triggers at "
                        "startup",
                        devicePrefix(data));
        return true;
    case ACTION_ETHERNET_OUTPUT:
        if (startup)
            blockedOutput("Ethernet Output");
        return true;
    case ACTION_MIDI_OUTPUT:
        if (startup)
            generalLine(startupBlockLevel,
                        "ACTION %sMIDI Output: Output is blocked when running time triggers at "
                        "startup",
                        devicePrefix(data));
        return true;
    case ACTION_DIGITAL_OUTPUT:
        if (startup)
            blockedOutput("Digital Output");
        return true;
    case ACTION_SET_DALI_LEVEL:
    case ACTION_RECALL_DALI_SCENE:
    case ACTION_DALI_COMMAND:
    case ACTION_START_DALI_EMERGENCY_TEST:
    case ACTION_STOP_DALI_EMERGENCY_TEST:
    case ACTION_DALI2_SET_FEEDBACK:
        if (startup)
            generalLine(startupBlockLevel,
                        "ACTION DALI %s: Output is blocked when running time triggers at startup",
                        daliActionName(data.type()));
        else if (data.type() != ACTION_DALI2_SET_FEEDBACK)
            TriggerManager::instance().doDaliAction(
                event, static_cast<TriggerActionType>(data.type()), data);
        return true;
    case ACTION_DISABLE_AUDIO_INPUT:
        if (startup)
            blockedOutput("Toggle Audio");
        return true;
    case ACTION_IO_MODULE:
        ioModuleAction(event, data);
        return true;
    case ACTION_SET_VOLUME:
        setVolume(event, data);
        return true;
    case ACTION_LOG_MESSAGE:
        logMessage(event, data);
        return true;
    case ACTION_CLOUD_ALERT:
        remoteSiteNotification(event, data);
        return true;
    case ACTION_RUN_CLOUD_TASK:
        runRemoteSiteTask(data);
        return true;
    case ACTION_CLOUD_RERUN_EVENT:
        postToApplication(new RerunCloudLastEvent);
        generalLine(ScriptApi::normalLogLevel, "ACTION Rerun last event from Remote Site");
        return true;
    default:
        // Touch panels, button stations, content targets and other controller hardware.
        return false;
    }
}

} // namespace TriggerActions

void TriggerManager::doActions(const Trigger& trigger, TriggerEvent& event,
                               bool startupTimeTriggers)
{
    for (const std::uint32_t id : trigger.actionIds()) {
        const auto action = Archive::ConstObjectPtr<TriggerAction>::find(id);
        if (!action)
            continue;
        const TriggerActionData& data = action->data();
        if (!TriggerActions::runTimelineAction(event, data))
            TriggerActions::runGeneralAction(trigger, event, data, id, startupTimeTriggers);
    }
}
