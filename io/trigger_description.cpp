#include "io/trigger_description.h"

#include "io/description_vocabulary.h"
#include "io/io_module_trigger_access.h"
#include "io/trigger_manager.h"

#include "model/enumeration_names.h"
#include "model/io_message.h"
#include "model/object_display_names.h"
#include "model/programming/playback_group.h"
#include "model/programming/timeline.h"
#include "model/time_pattern_text.h"
#include "model/trigger.h"
#include "protocols/dali/dali_event_texts.h"
#include "protocols/dali_texts.h"
#include "protocols/midi_message_text.h"
#include "zelkor_core/durations.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr std::uint32_t triggerUnbound = 0xFFFFFFFFu;

QString triggerText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString triggerNumber(std::int64_t value)
{
    return QString::number(value);
}

// What a trigger description reads of its trigger, with the brand of the device names.
class TriggerWords
{
public:
    TriggerWords(const TriggerData& data, std::uint8_t brand) : d(data), m_brand(brand) {}

    QString scope(bool capitalised = false) const
    {
        return controllerScopeName(d.controller, false, capitalised);
    }
    QString device(bool capitalised = false) const
    {
        return d.device.isControllerItself() ? scope(capitalised)
                                             : deviceKeyText(d.device, m_brand);
    }
    QString deviceScope(bool capitalised = false) const
    {
        return deviceScopeName(d.device, d.controller, m_brand, false, capitalised);
    }
    QString quoted(int format = 0) const
    {
        if (d.message.isEmpty())
            return QStringLiteral("???");
        return QLatin1Char('"') + messageBytesText(d.message, format) + QLatin1Char('"');
    }
    QString verb() const
    {
        return d.mode == 0 ? triggerText("enters") : triggerText("changes when in");
    }
    std::uint8_t brand() const { return m_brand; }

    const TriggerData& d;

private:
    std::uint8_t m_brand;
};

QString interfaceText(std::int32_t interfaceId)
{
    return interfaceId == -1 ? QStringLiteral("???")
                             : daliInterfaceDisplayName(static_cast<std::uint32_t>(interfaceId));
}

QString daliAddress(std::uint16_t address)
{
    return Dali::addressText(QStringLiteral("%1"), address, 0xFFFF);
}

// Timeline started, ended and released; scene started and released.
QString playbackText(std::uint32_t object, std::uint32_t group, const char* any,
                     const char* anyInGroup, const char* named, bool scene)
{
    if (object == triggerUnbound && group == triggerUnbound)
        return triggerText(any);
    if (object == triggerUnbound)
        return triggerText(anyInGroup).arg(getPlaybackGroupUserName(group, false));
    return triggerText(named).arg(scene ? staticSceneDisplayName(object)
                                        : timelineDisplayName(object));
}

QString withLoopSuffix(const QString& text, const TriggerData& d)
{
    return d.ignoreLoops ? text + QStringLiteral(", ") + triggerText("ignoring loops") : text;
}

QString flagText(const TriggerData& d)
{
    if (d.timeline == triggerUnbound)
        return triggerText("Any flag on any timeline");
    const QString name = timelineDisplayName(d.timeline);
    if (d.flag == triggerUnbound)
        return QStringLiteral("Any flag on %1").arg(name);
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(d.timeline);
    const std::int32_t time = timeline ? timeline->getFlagTime(d.flag) : Timeline::noTime;
    if (time == Timeline::noTime)
        return QStringLiteral("%1 - ???").arg(name);
    const QString flagName = timeline->getFlagName(d.flag);
    const std::int64_t shown = std::int64_t(time) + 10 * std::int64_t(timeline->options().value9);
    return QStringLiteral("%1 - %2%3")
        .arg(name, formatDuration(static_cast<int>(shown), 2),
             flagName.isEmpty() ? QString() : QStringLiteral(" (") + flagName + QLatin1Char(')'));
}

QString astronomicalText(const TriggerData& d)
{
    static const char* const events[] = {
        "At sunrise%1",       "At sunset%1",       nullptr, "At civil dawn%1", "At civil dusk%1",
        "At nautical dawn%1", "At nautical dusk%1"};
    if (d.event >= std::size(events) || !events[d.event])
        return QStringLiteral("???");
    QString offset;
    if (d.offsetMinutes < 0)
        offset = triggerText(" %1 mins").arg(triggerNumber(d.offsetMinutes));
    else if (d.offsetMinutes > 0)
        offset = triggerText(" +%1 mins").arg(triggerNumber(d.offsetMinutes));
    return triggerText(events[d.event]).arg(offset);
}

QString inputText(const TriggerWords& w)
{
    const TriggerData& d = w.d;
    const QString edge = buttonStateName(d.state).toLower();
    if (d.input == 255)
        return triggerText("Any input on %1 goes %2").arg(w.device(), edge);
    return triggerText("Input %1 on %2 goes %3").arg(triggerNumber(d.input + 1), w.device(), edge);
}

QString analogText(const TriggerWords& w)
{
    const TriggerData& d = w.d;
    const QString low = triggerNumber(std::uint32_t(d.low));
    const QString high = triggerNumber(std::uint32_t(d.high));
    if (d.input == 255)
        return triggerText("Any input on %1 %2 range [%3%, %4%]")
            .arg(w.device(), w.verb(), low, high);
    return triggerText("Input %1 on %2 %3 range [%4%, %5%]")
        .arg(triggerNumber(d.input + 1), w.device(), w.verb(), low, high);
}

QString serialText(const TriggerWords& w)
{
    const TriggerData& d = w.d;
    const QString message = w.quoted(d.format);
    if (!d.device.isControllerItself())
        return triggerText("%1 receives %2").arg(w.device(), message);
    if (d.device.deviceNumber == 0)
        return triggerText("%1 receives %2 on any port").arg(w.scope(true), message);
    return triggerText("%1 receives %2 on port %3")
        .arg(w.scope(true), message, triggerNumber(d.device.deviceNumber));
}

QString midiText(const TriggerWords& w)
{
    const TriggerData& d = w.d;
    const QString message = d.midiMessages.empty()
                                ? QStringLiteral("???")
                                : QLatin1Char('"') +
                                      midiMessageListText(d.midiMessages, false, false) +
                                      QLatin1Char('"');
    return triggerText("%1 receives %2").arg(w.device(d.device.isControllerItself()), message);
}

QString audioText(const TriggerWords& w)
{
    const TriggerData& d = w.d;
    const QString band =
        d.band == 0 ? triggerText("Volume") : triggerText("Band %1").arg(triggerNumber(d.band));
    static const char* const channels[] = {"Left", "Right", "Combined"};
    static const char* const peaks[] = {"Left Peak", "Right Peak", "Combined Peak"};
    const QString channel =
        d.channel < 3 ? triggerText(d.peak ? peaks[d.channel] : channels[d.channel]) : QString();
    return triggerText("%1 %2 on %3 %4 range [%5, %6]")
        .arg(band, channel, deviceKeyText(d.device, w.brand()), w.verb(),
             triggerNumber(std::uint32_t(d.low)), triggerNumber(std::uint32_t(d.high)));
}

QString daliInputText(const TriggerData& d)
{
    QString event;
    switch (d.eventKind) {
    case 0:
    case 3:
        event = triggerText("%1 between %2 and %3")
                    .arg(Dali::txCommandName(d.eventKind), triggerNumber(std::uint32_t(d.low)),
                         triggerNumber(std::uint32_t(d.high)));
        break;
    case 1:
        event = d.scene != 255
                    ? QStringLiteral("%1 %2").arg(Dali::txCommandName(1), triggerNumber(d.scene))
                    : triggerText("%1 for any scene").arg(Dali::txCommandName(1));
        break;
    case 2:
        event = Dali::relativeLevelCommandName(d.command);
        break;
    case 4:
        event = Dali::motionCommandName(d.command);
        break;
    default:
        event = QStringLiteral("???");
    }
    return triggerText("%1 receives %2 for %3")
        .arg(interfaceText(d.interface), event, daliAddress(d.address));
}

QString busPowerText(const TriggerData& d)
{
    static const char* const states[] = {"%1 reports no power", "%1 reports incorrect power",
                                         "%1 reports correct power"};
    return d.powerState < 3 ? triggerText(states[d.powerState]).arg(interfaceText(d.interface))
                            : QString();
}

QString ballastErrorText(const TriggerData& d)
{
    QString error;
    if (d.emergency) {
        switch (d.errorCode) {
        case 1:
            error = triggerText("Function test failed");
            break;
        case 2:
            error = triggerText("Duration test failed");
            break;
        case 4:
            error = triggerText("Circuit error");
            break;
        case 8:
            error = triggerText("Battery duration error");
            break;
        case 16:
            error = triggerText("Battery error");
            break;
        case 32:
            error = triggerText("Emergency lamp error");
            break;
        case 64:
            error = triggerText("Unit error");
            break;
        default:
            error = QStringLiteral("???");
        }
    } else {
        error = d.errorCode == 0 ? QStringLiteral("???") : triggerText("Lamp error");
    }
    return triggerText("%1 on %2 on %3")
        .arg(error, interfaceText(d.interface), daliAddress(d.address));
}

QString buttonActionText(std::uint8_t action)
{
    static const char* const actions[] = {"pressed", "held", "repeating", "released", "clicked"};
    return action < std::size(actions) ? triggerText(actions[action]) : QString();
}

QString pageText(const TriggerWords& w)
{
    const TriggerData& d = w.d;
    const QString device = w.deviceScope(true);
    if (d.message.isEmpty())
        return d.enters ? triggerText("%1 enters any page").arg(device)
                        : triggerText("%1 leaves any page").arg(device);
    const QString page = messageBytesText(d.message, 0);
    return (d.enters ? triggerText("%1 enters page \"%2\"") : triggerText("%1 leaves page \"%2\""))
        .arg(device, page);
}

QString keypadText(const TriggerWords& w)
{
    const TriggerData& d = w.d;
    if (d.code.isEmpty())
        return triggerText("Any code is entered on keypad %1 on %2")
            .arg(w.quoted(), w.deviceScope());
    return triggerText("%1 is entered on keypad %2 on %3").arg(d.code, w.quoted(), w.deviceScope());
}

QString temperatureText(const TriggerWords& w)
{
    const TriggerData& d = w.d;
    const QString unit = QChar(0x00B0) + QLatin1String(d.unit == 0 ? "C" : "F");
    const char* text = nullptr;
    if (d.mode == 1)
        text = "Temperature changes when in range [%1%2, %3%4] on %5";
    else if (d.mode == 0)
        text = "Temperature enters range [%1%2, %3%4] on %5 ";
    else
        return QString();
    return triggerText(text).arg(triggerNumber(d.low), unit, triggerNumber(d.high), unit,
                                 w.deviceScope());
}

QString anyOrNumbered(std::uint32_t number, const char* any, const char* numbered)
{
    return number == 0 ? triggerText(any) : triggerText(numbered).arg(triggerNumber(number));
}

QString corantText(const TriggerData& d)
{
    switch (d.indicatorKind) {
    case 0x4000: {
        const char* state = d.presetState == 2   ? "altered"
                            : d.presetState == 1 ? "deactivated"
                                                 : "activated";
        return triggerText("%1 in %2 is %3")
            .arg(anyOrNumbered(d.number, "Any preset", "Preset %1"),
                 anyOrNumbered(d.space, "any space", "Space %1"), triggerText(state));
    }
    case 0x4001:
        return triggerText("%1 level is %2")
            .arg(anyOrNumbered(d.number, "Any group", "Group %1"), triggerNumber(d.value));
    case 0x4002:
        return triggerText("%1 level is %2")
            .arg(anyOrNumbered(d.number, "Any channel", "Channel %1"), triggerNumber(d.value));
    case 0x4003:
        return triggerText("%1 is %2")
            .arg(anyOrNumbered(d.number, "Any wall", "Wall %1"),
                 triggerText(d.value == 0 ? "closed" : "opened"));
    case 0x4004: {
        static const char* const states[] = {"off", "on", "running off", "running on"};
        return triggerText("%1 is %2")
            .arg(anyOrNumbered(d.number, "Any macro", "Macro %1"),
                 d.value < 4 ? triggerText(states[d.value]) : QStringLiteral("???"));
    }
    case 0x4005:
        return triggerText("%1 is %2")
            .arg(anyOrNumbered(d.number, "Any override", "Override %1"),
                 triggerText(d.value == 0 ? "disabled" : "enabled"));
    default:
        return QString();
    }
}

QString dali2Text(const TriggerData& d, std::int32_t type)
{
    QString event;
    if (type == TRIGGER_DALI2_ILLUMINANCE_EVENT) {
        event = d.low == 0 && d.high == 1024 ? triggerText("any illuminance event")
                                             : triggerText("illuminance value between %1 and %2")
                                                   .arg(triggerNumber(std::uint32_t(d.low)),
                                                        triggerNumber(std::uint32_t(d.high)));
    } else if (type == TRIGGER_DALI2_OCCUPANCY_EVENT) {
        event = d.event == 0xFFFF ? triggerText("any occupancy event")
                                  : QStringLiteral("%1 (%2)").arg(
                                        Dali::Part303::occupancyName(d.event).toLower(),
                                        Dali::Part303::movementName(d.instanceType).toLower());
    } else {
        event = d.event == 0xFFFF ? triggerText("any button event")
                                  : Dali::Part301::eventName(d.event).toLower();
    }
    return triggerText("%1 receives %2 from %3")
        .arg(interfaceText(d.interface), event,
             Trigger::dali2SourceText(d.sourceScheme, d.sourceAddress, d.sourceInstance).toLower());
}

QString ioModuleText(std::uint32_t triggerId, const TriggerData& d)
{
    IoModuleTriggerAccess* access = TriggerManager::instance().ioModuleTriggerAccess();
    return access ? access->getTriggerConditionActionDescription(16, triggerId, d.ioModuleData())
                  : QString();
}

QString describe(std::uint32_t triggerId, const TriggerWords& w)
{
    const TriggerData& d = w.d;
    const bool anyController = d.controller == CONTROLLER_ANY;
    switch (d.type()) {
    case TRIGGER_STARTUP:
        return anyController ? triggerText("At startup")
                             : triggerText("At startup on %1").arg(w.scope());
    case TRIGGER_SOFT_TRIGGER:
        return anyController ? triggerText("When triggered")
                             : triggerText("When triggered on %1").arg(w.scope());
    case TRIGGER_TIMELINE_START:
        return withLoopSuffix(playbackText(d.timeline, d.group, "Any timeline started",
                                           "Any timeline in %1 started", "%1 started", false),
                              d);
    case TRIGGER_TIMELINE_END:
        return playbackText(d.timeline, d.group, "Any timeline ended", "Any timeline in %1 ended",
                            "%1 ended", false);
    case TRIGGER_FLAG:
        return flagText(d);
    case TRIGGER_TIMELINE_RELEASED:
        return withLoopSuffix(playbackText(d.timeline, d.group, "Any timeline released",
                                           "Any timeline in %1 released", "%1 released", false),
                              d);
    case TRIGGER_REALTIME:
        return timePatternText(d.timeMask);
    case TRIGGER_ASTRONOMICAL:
        return astronomicalText(d);
    case TRIGGER_LUNAR:
        return triggerText("At %1").arg(lunarEventName(d.event).toLower());
    case TRIGGER_DIGITAL_INPUT:
        return inputText(w);
    case TRIGGER_ANALOG_INPUT:
        return analogText(w);
    case TRIGGER_SERIAL_INPUT:
        return serialText(w);
    case TRIGGER_ETHERNET_INPUT:
        return triggerText("Bus %1 receives %2")
            .arg(d.bus == 0xFFFF ? QStringLiteral("???") : triggerNumber(d.bus + 1),
                 w.quoted(d.format));
    case TRIGGER_DMX_INPUT:
        return triggerText("Channel %1 on %2 %3 range [%4, %5]")
            .arg(triggerNumber(d.channel + 1), w.scope(), w.verb(),
                 triggerNumber(std::uint32_t(d.low)), triggerNumber(std::uint32_t(d.high)));
    case TRIGGER_MIDI_INPUT:
        return midiText(w);
    case TRIGGER_AUDIO_INPUT:
        return audioText(w);
    case TRIGGER_DALI_INPUT:
        return daliInputText(d);
    case TRIGGER_DALI_BUS_POWER:
        return busPowerText(d);
    case TRIGGER_DALI_BALLAST_ERRORS:
        return ballastErrorText(d);
    case TRIGGER_REMOTE_DEVICE_ONLINE:
        return triggerText("%1 comes online").arg(deviceKeyText(d.device, w.brand()));
    case TRIGGER_REMOTE_DEVICE_OFFLINE:
        return triggerText("%1 goes offline").arg(deviceKeyText(d.device, w.brand()));
    case TRIGGER_HJU_BUTTON:
        return triggerText("%1 on %2 is %3")
            .arg(anyOrNumbered(d.button, "Any button", "Button %1"),
                 deviceKeyText(d.device, w.brand()), buttonActionText(d.buttonAction));
    case TRIGGER_WKR_BUTTON:
        return triggerText("Button %1 is %2 on %3")
            .arg(w.quoted(), buttonActionText(d.buttonAction), w.deviceScope());
    case TRIGGER_WKR_SLIDER_MOVE:
        return triggerText("Slider %1 is moved on %2").arg(w.quoted(), w.deviceScope());
    case TRIGGER_WKR_COLOUR_CHANGE:
        return triggerText("Colour Picker %1 is changed on %2").arg(w.quoted(), w.deviceScope());
    case TRIGGER_WKR_PAGE_CHANGE:
        return pageText(w);
    case TRIGGER_WKR_KEYPAD_CODE:
        return keypadText(w);
    case TRIGGER_TEMPERATURE:
        return temperatureText(w);
    case TRIGGER_WKR_INACTIVITY:
        return (d.active ? triggerText("%1 goes active") : triggerText("%1 goes inactive"))
            .arg(w.deviceScope(true));
    case TRIGGER_CORANT_INDICATOR:
        return corantText(d);
    case TRIGGER_SCENE_STARTED:
        return playbackText(d.scene, d.group, "Any scene started", "Any scene in %1 started",
                            "%1 started", true);
    case TRIGGER_SCENE_RELEASED:
        return playbackText(d.scene, d.group, "Any scene released", "Any scene in %1 released",
                            "%1 released", true);
    case TRIGGER_IO_MODULE:
        return ioModuleText(triggerId, d);
    case TRIGGER_LIVE_VIDEO_SIGNAL:
        return triggerText("Live video %1 on %2")
            .arg(signalStatusText(d.input, true, false), w.scope());
    case TRIGGER_DMX_INPUT_STATE:
        return (d.detected ? triggerText("DMX input detected on %1")
                           : triggerText("DMX input lost on %1"))
            .arg(w.scope());
    case TRIGGER_CLOUD_CONNECTION_STATE:
        return (d.connected ? triggerText("Remote Site connected on %1")
                            : triggerText("Remote Site disconnected on %1"))
            .arg(w.scope());
    case TRIGGER_CONTROLLER_ONLINE:
        return triggerText("%1 comes online").arg(Trigger::controllerSerialText(d.serial));
    case TRIGGER_CONTROLLER_OFFLINE:
        return triggerText("%1 goes offline").arg(Trigger::controllerSerialText(d.serial));
    case TRIGGER_DALI2_BUTTON_EVENT:
    case TRIGGER_DALI2_OCCUPANCY_EVENT:
    case TRIGGER_DALI2_ILLUMINANCE_EVENT:
        return dali2Text(d, d.type());
    default:
        return QStringLiteral("??? - TODO - ???");
    }
}

} // namespace

QString messageBytesText(const SerialString& message, int format)
{
    return ioMessageText(message.toIoMessage(), format, false, true);
}

QString triggerDescription(std::uint32_t triggerId, std::uint8_t brand)
{
    const auto trigger = Archive::ConstObjectPtr<Trigger>::find(triggerId);
    if (!trigger)
        return QString();
    return describe(triggerId, TriggerWords(trigger->data(), brand));
}
