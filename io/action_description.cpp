#include "io/action_description.h"

#include "io/action_description_helpers.h"
#include "io/action_naming_tables.h"
#include "io/action_target_texts.h"
#include "io/description_vocabulary.h"
#include "io/io_module_trigger_access.h"
#include "io/trigger_description.h"
#include "io/trigger_manager.h"

#include "model/enumeration_names.h"
#include "model/object_display_names.h"
#include "model/programming/timeline.h"
#include "model/trigger_action.h"
#include "output/universe_display_texts.h"
#include "protocols/dali/dali_event_texts.h"
#include "protocols/dali_texts.h"
#include "protocols/device_types.h"
#include "protocols/midi_message_text.h"
#include "protocols/socket_address.h"
#include "protocols/timecode.h"
#include "zelkor_core/durations.h"

#include "archive/name_tables.h"
#include "archive/object_access.h"

namespace {

constexpr std::uint16_t fixedVariable = 0xFFFF;
constexpr std::int32_t timeFromVariable = 2147483647;

bool hasVariable(std::uint16_t variable)
{
    return variable != fixedVariable;
}

QString fromVariable(const char* format, std::uint16_t variable)
{
    return actionTr(format).arg(variableNumberText(variable));
}

QString number(std::int64_t value)
{
    return QString::number(value);
}

QString percent(std::int64_t value)
{
    return QStringLiteral("%1%").arg(value);
}

QString quotedText(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString escapedText(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return quotedText(escaped);
}

// What an action description reads: the action, its data and the brand of the device names.
struct ActionWords
{
    const TriggerAction& action;
    const TriggerActionData& d;
    std::uint8_t brand;

    QString scope(bool capitalised = false) const
    {
        return controllerScopeName(d.controller, true, capitalised);
    }
    QString device() const { return deviceKeyText(d.device, brand); }
    QString deviceVariableText() const
    {
        return actionTr("%1 from variable %2")
            .arg(deviceTypeName(d.device.deviceType, brand), variableNumberText(d.deviceVariable));
    }
    QString deviceOrVariable() const
    {
        return hasVariable(d.deviceVariable) ? deviceVariableText() : device();
    }
    QString touchDevice() const { return touchDeviceTargetText(d.type(), action, brand); }
    QString quoted(int format = 0) const
    {
        return d.message.isEmpty() ? actionUnknownText()
                                   : quotedText(messageBytesText(d.message, format));
    }
    QString fadeSuffix() const
    {
        return fadeDelaySuffix(d.fadeTime, d.fadeVariable, d.delay, d.delayVariable);
    }
};

// Start actions of timelines and scenes, with the release-all before the start.
QString startText(const ActionWords& w, const QString& target)
{
    if (!w.d.releaseFirst)
        return actionTr("Start %1").arg(target);
    return actionTr("%1 and then start %2").arg(releaseAllText(w.d), target);
}

QString rateText(const TriggerActionData& d)
{
    const QString rate = hasVariable(d.rateVariable) ? fromVariable("variable %1", d.rateVariable)
                                                     : percent(std::uint32_t(d.rate * 100u) >> 16);
    return actionTr("Set rate of %1 to %2")
        .arg(timelineTargetText(d.target, d.targetVariable), rate);
}

QString flagPositionText(const TriggerActionData& d)
{
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(d.target);
    if (!timeline)
        return actionUnknownText();
    const auto flag = static_cast<std::uint32_t>(d.positionValue);
    const std::int32_t time = timeline->getFlagTime(flag);
    if (time == Timeline::noTime)
        return actionUnknownText();
    const std::int64_t shown = std::int64_t(time) + 10 * std::int64_t(timeline->options().value9);
    const QString name = timeline->getFlagName(flag);
    return QStringLiteral("%1%2").arg(
        formatDuration(static_cast<int>(shown), 2),
        name.isEmpty() ? QString() : QStringLiteral(" (") + name + QLatin1Char(')'));
}

QString positionText(const TriggerActionData& d)
{
    const bool variable = hasVariable(d.positionVariable);
    switch (d.positionKind) {
    case 0:
        return variable ? fromVariable("variable %1 (seconds)", d.positionVariable)
                        : formatDuration(static_cast<int>(std::int64_t(d.positionValue) * 10), 2);
    case 1:
        return variable ? fromVariable("variable %1 (relative)", d.positionVariable)
                        : percent(std::uint32_t(std::uint32_t(d.positionValue) * 100u) >> 16);
    case 2:
        return flagPositionText(d);
    default:
        return actionUnknownText();
    }
}

QString enqueueText(const TriggerActionData& d)
{
    const QString trigger = hasVariable(d.targetVariable)
                                ? fromVariable("trigger number from variable %1", d.targetVariable)
                            : d.target == 0xFFFFFFFFu ? actionUnknownText()
                                                      : triggerDisplayName(d.target);
    return actionTr(d.testConditions ? "Enqueue %1 and test conditions" : "Enqueue %1")
        .arg(trigger);
}

QString runScriptText(const TriggerActionData& d)
{
    if (d.target != 0xFFFFFFFFu)
        return actionTr("Execute %1").arg(triggerScriptDisplayName(d.target));
    return d.text.isEmpty() ? actionTr("Execute ???") : actionTr("Execute Quick Script");
}

QString intensityTarget(const TriggerActionData& d)
{
    return d.targetKind == 4 ? Archive::contentTargetName(int(d.target & 0xFF))
                             : fixtureOrGroupTargetText(d.targetKind, d.target, d.targetVariable);
}

QString intensityText(const ActionWords& w, const char* format)
{
    const TriggerActionData& d = w.d;
    QString level;
    if (d.level == -1)
        level = hasVariable(d.levelVariable) ? fromVariable("variable %1", d.levelVariable)
                                             : actionUnknownText();
    else
        level = percent(d.level);
    return actionTr(format).arg(intensityTarget(d), level) + w.fadeSuffix();
}

QString colourTarget(const TriggerActionData& d)
{
    if (d.targetKind == 4)
        return Archive::contentTargetName(int(d.target & 0xFF)) + QStringLiteral(" in ") +
               compositionTargetText(d.composition, d.compositionVariable);
    return fixtureOrGroupTargetText(d.targetKind, d.target, d.targetVariable);
}

QString colourTime(const TriggerActionData& d)
{
    return d.time == timeFromVariable ? fromVariable("time from variable %1", d.timeVariable)
                                      : actionTr("%1s").arg(secondsFromMilliseconds(d.time));
}

QString channelText(const TriggerActionData& d, std::uint8_t bit, std::uint8_t value,
                    std::uint16_t variable)
{
    if ((d.channelMask & bit) == 0)
        return QStringLiteral("-");
    return hasVariable(variable) ? fromVariable("variable %1", variable) : number(value);
}

QString setColourText(const TriggerActionData& d)
{
    const QString intensity = channelText(d, 0x08, d.intensity, d.intensityVariable);
    const QString red = channelText(d, 0x01, d.red, d.redVariable);
    const QString green = channelText(d, 0x02, d.green, d.greenVariable);
    const QString blue = channelText(d, 0x04, d.blue, d.blueVariable);
    const QString path = Archive::crossfadePathName(d.crossfadePath);
    if (d.targetKind == 4)
        return actionTr("Set IRGB(%1,%2,%3,%4) on %7 in %5 using %6 path")
            .arg(intensity, red, green, blue, colourTime(d), path, colourTarget(d));
    return actionTr("Set IRGBT(%1,%2,%3,%4,%5) on %8 in %6 using %7 path")
        .arg(intensity, red, green, blue,
             channelText(d, 0x10, d.temperature, d.temperatureVariable), colourTime(d), path,
             colourTarget(d));
}

QString textSlotText(const TriggerActionData& d)
{
    QString slot;
    if (hasVariable(d.slotVariable)) {
        slot = fromVariable("from variable %1", d.slotVariable);
    } else {
        const QByteArray bytes(reinterpret_cast<const char*>(d.message.bytes.data()),
                               int(d.message.bytes.size()));
        slot = bytes.isEmpty() ? actionUnknownText() : escapedText(QString::fromUtf8(bytes));
    }
    const QString value = hasVariable(d.valueVariable)
                              ? fromVariable("variable %1", d.valueVariable)
                              : escapedText(d.text);
    return actionTr("Set slot %1 to %2").arg(slot, value);
}

QString timecodeText(const TriggerActionData& d)
{
    return actionTr("Set timecode bus %1 to %2 (%3)")
        .arg(d.bus == 112 ? actionUnknownText() : number(std::int64_t(d.bus) - 99),
             Timecode::textFromMilliseconds(std::uint64_t(std::uint32_t(d.time)), d.timecodeType),
             timecodeTypeName(d.timecodeType));
}

QString serialText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    const QString message = w.quoted(d.format);
    if (!d.device.isControllerItself())
        return actionTr("%1 sends %2").arg(w.device(), message);
    const QString port =
        d.device.deviceNumber == 0 ? actionTr("???") : number(d.device.deviceNumber);
    return actionTr(d.controller == -2 ? "%1 send %2 on port %3" : "%1 sends %2 on port %3")
        .arg(w.scope(true), message, port);
}

QString ethernetText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    const QString address = hasVariable(d.addressVariable)
                                ? fromVariable("(Address from variable %1)", d.addressVariable)
                            : !d.text.isEmpty() ? d.text
                                                : SocketAddress(d.address, 0).toString(false);
    const QString port = hasVariable(d.portVariable)
                             ? fromVariable("(port from variable %1)", d.portVariable)
                             : number(d.port);
    QString protocol = d.protocol == 0 ? QStringLiteral("UDP") : QStringLiteral("TCP");
    if (d.persistentBus != 255)
        protocol += actionTr(" and persist as Bus %1").arg(number(d.persistentBus + 1));
    return actionTr("Sends %1 to %2:%3 via %4").arg(w.quoted(d.format), address, port, protocol);
}

QString midiText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    const QString who = d.device.isControllerItself() ? w.scope(true) : w.device();
    const QString message = d.midiMessages.empty()
                                ? actionUnknownText()
                                : quotedText(midiMessageListText(d.midiMessages, false, false));
    return actionTr("%1 sends %2").arg(who, message);
}

QString digitalOutputText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    const QString output = hasVariable(d.outputVariable)
                               ? fromVariable("from variable %1", d.outputVariable)
                           : d.output == 255 ? actionTr("???")
                                             : number(d.output + 1);
    const QString state = hasVariable(d.stateVariable)
                              ? fromVariable("to state from variable %1", d.stateVariable)
                          : d.state == 2 ? actionTr("toggle")
                          : d.state == 1 ? actionTr("on")
                                         : actionTr("off");
    return actionTr("%1 output %2 is %3").arg(w.deviceOrVariable(), output, state);
}

QString edmxText(const TriggerActionData& d)
{
    const QString state = d.enabled ? actionTr("enabled") : actionTr("disabled");
    if (hasVariable(d.busVariable))
        return actionTr("eDMX pass-through for variable %1 is %2")
            .arg(variableNumberText(d.busVariable), state);
    if (d.bus == 0)
        return actionTr("eDMX pass-through for all buses is %1").arg(state);
    return actionTr("eDMX pass-through for bus %1 is %2").arg(number(d.bus), state);
}

QString disableOutputText(const ActionWords& w)
{
    const char* const context = "Toggle output action summary";
    return actionTr("%1 %2", context)
        .arg(actionTr(w.d.enabled ? "Enable" : "Disable", context),
             w.d.outputKind == 0 ? actionTr("???") : outputProtocolName(w.d.outputKind, w.brand));
}

QString volumeText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    if (hasVariable(d.volumeVariable))
        return actionTr("Set volume of %1 from variable %2")
            .arg(w.scope(), variableNumberText(d.volumeVariable));
    return actionTr("Set volume of %1 to %2%")
        .arg(w.scope(), d.volume == -1 ? actionUnknownText() : number(d.volume));
}

QString messageOrVariable(const ActionWords& w)
{
    return hasVariable(w.d.messageVariable) ? fromVariable("from variable %1", w.d.messageVariable)
                                            : w.quoted();
}

// DALI actions.
QString daliAddress(const TriggerActionData& d)
{
    return Dali::addressText(QStringLiteral("%1"), d.dali.address(), d.daliAddressVariable);
}

// The interface of a DALI command record (255 none) or of a DALI-2 feedback action (-1 none).
QString daliInterface(std::uint8_t interfaceByte)
{
    return interfaceByte == DaliMacro::none ? actionUnknownText()
                                            : daliInterfaceDisplayName(interfaceByte);
}

QString feedbackInterface(std::uint32_t interfaceId)
{
    return interfaceId == 0xFFFFFFFFu ? actionUnknownText() : daliInterfaceDisplayName(interfaceId);
}

QString daliTiming(const TriggerActionData& d)
{
    return daliTimingText(d.dali.timing(), d.daliFadeTimeVariable);
}

QString daliLevelPart(const TriggerActionData& d)
{
    return daliMaskedValueText(d, d.daliLevelVariable, 0x08, &DaliMacro::level);
}

// The value name and value text of a DALI level action, by the command kind.
std::pair<QString, QString> daliValueTexts(const TriggerActionData& d)
{
    const DaliMacro& m = d.dali;
    switch (m.kind()) {
    case 0:
        return {
            actionTr("level"),
            actionTr(hasVariable(d.daliLevelVariable) ? "from %1" : "to %1").arg(daliLevelPart(d))};
    case 7:
        if ((d.daliValueMask & 0x80) == 0)
            return {actionTr("RGB colour"),
                    actionTr("to (%1, %2, %3)")
                        .arg(daliByteValueText(m, d.daliRedVariable, &DaliMacro::red),
                             daliByteValueText(m, d.daliGreenVariable, &DaliMacro::green),
                             daliByteValueText(m, d.daliBlueVariable, &DaliMacro::blue))};
        return {actionTr("XY colour"),
                actionTr("to (%1, %2, %3)")
                    .arg(daliLevelPart(d), daliFractionValueText(m, d.daliXVariable, &DaliMacro::x),
                         daliFractionValueText(m, d.daliYVariable, &DaliMacro::y))};
    case 8: {
        QString temperature;
        if (m.form() == 1)
            temperature = daliColourTemperatureText(d, d.daliRedVariable);
        else if (m.form() == 0)
            temperature = daliMaskedValueText(d, d.daliRedVariable, 0x10, &DaliMacro::temperature);
        return {actionTr("IT colour"), actionTr("to (%1, %2)").arg(daliLevelPart(d), temperature)};
    }
    case 9:
        return {actionTr("IRGBWA colour"),
                actionTr("to (%1,%2,%3,%4,%5,%6)")
                    .arg(daliLevelPart(d),
                         daliMaskedValueText(d, d.daliRedVariable, 0x01, &DaliMacro::red),
                         daliMaskedValueText(d, d.daliGreenVariable, 0x02, &DaliMacro::green),
                         daliMaskedValueText(d, d.daliBlueVariable, 0x04, &DaliMacro::blue),
                         daliMaskedValueText(d, d.daliWhiteVariable, 0x20, &DaliMacro::white),
                         daliMaskedValueText(d, d.daliAmberVariable, 0x40, &DaliMacro::amber))};
    default:
        return {};
    }
}

QString daliLevelText(const TriggerActionData& d)
{
    const auto [name, value] = daliValueTexts(d);
    return actionTr("Set %1 of %2 on %3 %4 %5")
        .arg(name, daliAddress(d), daliInterface(d.dali.interface()), value, daliTiming(d));
}

QString daliSceneText(const TriggerActionData& d)
{
    const QString scene = hasVariable(d.daliLevelVariable)
                              ? fromVariable("from variable %1", d.daliLevelVariable)
                              : number(d.dali.operand());
    return actionTr("Recall DALI scene %1 on %2 on %3 %4")
        .arg(scene, daliAddress(d), daliInterface(d.dali.interface()), daliTiming(d));
}

QString daliCommandText(const TriggerActionData& d)
{
    const int value = d.dali.operand();
    QString command;
    switch (d.dali.kind()) {
    case 2:
        command = Dali::relativeLevelCommandName(value);
        break;
    case 3:
        command = Dali::lightSensorCommandName(value);
        break;
    case 4:
        command = Dali::motionSensorCommandName(value);
        break;
    case 10:
        command = actionTr("Fade Time");
        break;
    default:
        command = actionUnknownText();
        break;
    }
    QString text = actionTr("Execute '%1' command on %2 on %3")
                       .arg(command, daliAddress(d), daliInterface(d.dali.interface()));
    if (d.dali.kind() == 10)
        text += QStringLiteral(" %1").arg(daliTiming(d));
    return text;
}

// An address or instance part of a DALI-2 feedback action.
QString feedbackPart(const QString& name, bool all, std::uint32_t value, std::uint16_t variable)
{
    if (all)
        return name;
    if (hasVariable(variable))
        return actionTr("%1 from variable %2").arg(name, variableNumberText(variable));
    return name + QLatin1Char(' ') + number(value);
}

QString feedbackText(const TriggerActionData& d)
{
    const QString address =
        feedbackPart(daliAddressKindName(d), d.addressKind == 3, d.address, d.addressVariable);
    const QString instance = feedbackPart(daliInstanceKindName(d), d.instanceKind == 253,
                                          d.instance, d.instanceVariable);
    return actionTr("Send '%1' to %2/%3 on %4")
        .arg(Dali::Part332::commandName(d.feedbackCommand), address, instance,
             feedbackInterface(d.interface));
}

// Touch panels, button stations and Corant.
QString buttonLedText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    const QString button = hasVariable(d.buttonVariable)
                               ? fromVariable("button from variable %1", d.buttonVariable)
                           : d.button == 0 ? actionTr("all buttons")
                                           : actionTr("button %1").arg(number(d.button));
    QString text = actionTr("Set %1 on %2 to %3")
                       .arg(button, w.deviceOrVariable(), hjuButtonLedEffectName(d.effect));
    if (d.fade != 255) {
        const QString level =
            hasVariable(d.levelVariable)
                ? fromVariable("variable %1", d.levelVariable)
                : percent((std::int64_t(std::uint8_t(d.level)) * 100 + 127) / 255);
        text += d.fade == 0 ? actionTr(" and set level to %1").arg(level)
                            : actionTr(" and fade level to %1 in %2s")
                                  .arg(level, secondsFromHundredths(d.fade));
    }
    if (d.setOthersToDefaults && d.button != 0)
        text += actionTr(" and set others to defaults");
    return text;
}

QString controlValueText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    const QString slot = hasVariable(d.slotVariable)
                             ? fromVariable("from variable %1", d.slotVariable)
                             : number(d.slot + 1);
    QString text =
        hasVariable(d.valueVariable)
            ? actionTr("Set control %1 value %2 from variable %3 on %4")
                  .arg(w.quoted(), slot, variableNumberText(d.valueVariable), w.touchDevice())
            : actionTr("Set control %1 value %2 to %3% on %4")
                  .arg(w.quoted(), slot, number(d.value), w.touchDevice());
    if (d.executeChangeTriggers)
        text += actionTr(" and execute change triggers");
    return text;
}

QString controlStateText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    if (hasVariable(d.stateVariable))
        return actionTr("Set control %1 state from variable %2 on %3")
            .arg(w.quoted(), variableNumberText(d.stateVariable), w.touchDevice());
    return actionTr("Set control %1 state to %2 on %3")
        .arg(w.quoted(), d.text.isEmpty() ? actionTr("default") : quotedText(d.text),
             w.touchDevice());
}

QString captionText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    if (hasVariable(d.captionVariable))
        return actionTr("Set control %1 caption from variable %2 on %3")
            .arg(w.quoted(), variableNumberText(d.captionVariable), w.touchDevice());
    return actionTr("Set control %1 caption to %2 on %3")
        .arg(w.quoted(), escapedText(d.text), w.touchDevice());
}

QString brightnessText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    QString text = hasVariable(d.brightnessVariable)
                       ? actionTr("Set brightness of %1 from variable %2")
                             .arg(w.touchDevice(), variableNumberText(d.brightnessVariable))
                       : actionTr("Set brightness of %1 to %2%")
                             .arg(w.touchDevice(),
                                  d.brightness == -1 ? actionUnknownText() : number(d.brightness));
    if (hasVariable(d.fadeVariable))
        return text + fromVariable(" from variable %1", d.fadeVariable);
    return text + actionTr(" in %1s").arg(QString::number(d.fadeTime / 1000.0, 'f', 1));
}

QString corantText(const TriggerActionData& d)
{
    struct CorantRow
    {
        const char* format;
        QString (*fill)(const TriggerActionData&, const QString&);
    };
    static const CorantRow rows[] = {{"Activate LTP preset %1 in space %2", fillCorantPresetText},
                                     {"Activate HTP preset %1 in space %2", fillCorantPresetText},
                                     {"Dectivate LTP preset %1 in space %2", fillCorantPresetText},
                                     {"Dectivate HTP preset %1 in space %2", fillCorantPresetText},
                                     {"Record preset %1 in space %2", fillCorantPresetText},
                                     {"Group %1 in space %2 to %3 in %4", fillCorantLevelText},
                                     {"Channel %1 in space %2 to %3 in %4", fillCorantLevelText},
                                     {"Open wall %1", fillCorantNumberText},
                                     {"Close wall %1", fillCorantNumberText},
                                     {"Macro %1 on", fillCorantNumberText},
                                     {"Macro %1 off", fillCorantNumberText},
                                     {"Enabled override %1", fillCorantNumberText},
                                     {"Disabled override %1", fillCorantNumberText}};
    const int row = int(d.command) - 0x8000;
    if (row < 0 || row >= int(std::size(rows)))
        return QString();
    return rows[row].fill(d, actionTr(rows[row].format));
}

// Content targets and the remote site.
QString transitionText(const TriggerActionData& d)
{
    PropertyChange change;
    change.property = d.property;
    change.propertyValue = d.propertyValue;
    change.propertyVariable = d.propertyVariable;
    change.fadeTime = d.fadeTime;
    change.fadeVariable = d.fadeVariable;
    change.delay = d.delay;
    change.delayVariable = d.delayVariable;
    const QString target = d.contentTarget == 253
                               ? adjustmentTargetText(d.composition, d.compositionVariable)
                               : Archive::contentTargetName(d.contentTarget) +
                                     QStringLiteral(" in ") +
                                     compositionTargetText(d.composition, d.compositionVariable);
    return propertySetText(change).arg(target);
}

QString blurText(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    const QString radius = hasVariable(d.radiusVariable)
                               ? fromVariable("blur radius from variable %1", d.radiusVariable)
                               : number(d.radius);
    return actionTr("Set blur of %2 in %3 to %4")
               .arg(Archive::contentTargetName(d.contentTarget),
                    compositionTargetText(d.composition, d.compositionVariable), radius) +
           w.fadeSuffix();
}

QString ioModuleText(std::uint32_t actionId, const TriggerActionData& d)
{
    IoModuleTriggerAccess* access = TriggerManager::instance().ioModuleTriggerAccess();
    return access ? access->getTriggerConditionActionDescription(18, actionId, d.ioModuleData())
                  : QString();
}

QString cloudAlertText(const ActionWords& w)
{
    const std::uint8_t severity = w.d.severity;
    return actionTr("Notify the Remote Site with the %1 %2")
        .arg(severity == 0   ? actionTr("error")
             : severity == 1 ? actionTr("warning")
                             : actionUnknownText(),
             messageOrVariable(w));
}

QString timelinesAndScenes(const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    const QString timeline = timelineTargetText(d.target, d.targetVariable);
    const QString scene = sceneTargetText(d.target, d.targetVariable);
    const QString fade = secondsFromHundredths(d.fadeTime);
    switch (d.type()) {
    case ACTION_START_TIMELINE:
        return startText(w, timeline);
    case ACTION_RELEASE_TIMELINE:
        return actionTr("Release %1 in %2s").arg(timeline, fade);
    case ACTION_TOGGLE_TIMELINE:
        return actionTr("Toggle %1, release in %2s").arg(timeline, fade);
    case ACTION_RELEASE_ALL_TIMELINES:
        return releaseAllText(d);
    case ACTION_PAUSE_TIMELINE:
        return actionTr("Pause %1").arg(timeline);
    case ACTION_RESUME_TIMELINE:
        return actionTr("Resume %1").arg(timeline);
    case ACTION_PAUSE_ALL:
        return actionTr("Pause all running timelines");
    case ACTION_RESUME_ALL:
        return actionTr("Resume all paused timelines");
    case ACTION_SET_TIMELINE_RATE:
        return rateText(d);
    case ACTION_SET_TIMELINE_POSITION:
        return actionTr("Set position of %1 to %2").arg(timeline, positionText(d));
    case ACTION_START_SCENE:
        return startText(w, scene);
    case ACTION_RELEASE_SCENE:
        return actionTr("Release %1 in %2s").arg(scene, fade);
    default:
        return actionTr("Toggle %1, release in %2s").arg(scene, fade);
    }
}

QString describe(std::uint32_t actionId, const ActionWords& w)
{
    const TriggerActionData& d = w.d;
    switch (d.type()) {
    case ACTION_START_TIMELINE:
    case ACTION_RELEASE_TIMELINE:
    case ACTION_TOGGLE_TIMELINE:
    case ACTION_RELEASE_ALL_TIMELINES:
    case ACTION_PAUSE_TIMELINE:
    case ACTION_RESUME_TIMELINE:
    case ACTION_PAUSE_ALL:
    case ACTION_RESUME_ALL:
    case ACTION_SET_TIMELINE_RATE:
    case ACTION_SET_TIMELINE_POSITION:
    case ACTION_START_SCENE:
    case ACTION_RELEASE_SCENE:
    case ACTION_TOGGLE_SCENE:
        return timelinesAndScenes(w);
    case ACTION_ENQUEUE_TRIGGER:
        return enqueueText(d);
    case ACTION_RUN_SCRIPT:
        return runScriptText(d);
    case ACTION_HARDWARE_RESET:
        return actionTr("Reset %1").arg(w.scope());
    case ACTION_SET_INTENSITY:
        return intensityText(w, "Set %1 to %2");
    case ACTION_INCREASE_INTENSITY:
        return intensityText(w, "Increase %1 by %2");
    case ACTION_DECREASE_INTENSITY:
        return intensityText(w, "Decrease %1 by %2");
    case ACTION_SET_FIXTURE_RGB:
        return setColourText(d);
    case ACTION_CLEAR_FIXTURE_RGB:
        return actionTr("Clear RGB for %1 in %2").arg(colourTarget(d), colourTime(d));
    case ACTION_SET_TEXT_SLOT:
        return textSlotText(d);
    case ACTION_SET_TIMECODE:
        return timecodeText(d);
    case ACTION_SERIAL_OUTPUT:
        return serialText(w);
    case ACTION_ETHERNET_OUTPUT:
        return ethernetText(w);
    case ACTION_MIDI_OUTPUT:
        return midiText(w);
    case ACTION_DIGITAL_OUTPUT:
        return digitalOutputText(w);
    case ACTION_SET_DALI_LEVEL:
        return daliLevelText(d);
    case ACTION_RECALL_DALI_SCENE:
        return daliSceneText(d);
    case ACTION_DALI_COMMAND:
        return daliCommandText(d);
    case ACTION_START_DALI_EMERGENCY_TEST:
        return actionTr("Start %1 test on %2 on %3")
            .arg(d.dali.operand() == 0 ? actionTr("Function") : actionTr("Duration"),
                 daliAddress(d), daliInterface(d.dali.interface()));
    case ACTION_STOP_DALI_EMERGENCY_TEST:
        return actionTr("Stop test on %1 on %2")
            .arg(daliAddress(d), daliInterface(d.dali.interface()));
    case ACTION_MARK_DALI_BALLAST_FIXED:
        return actionTr("Mark %1 fixed on %2")
            .arg(daliAddress(d), daliInterface(d.dali.interface()));
    case ACTION_DALI2_SET_FEEDBACK:
        return feedbackText(d);
    case ACTION_DISABLE_AUDIO_INPUT:
        return actionTr(d.enabled ? "%1 is enabled" : "%1 is disabled").arg(w.device());
    case ACTION_SET_HJU_BUTTON_LED:
        return buttonLedText(w);
    case ACTION_SET_WKR_CONTROL_VALUE:
        return controlValueText(w);
    case ACTION_SET_WKR_CONTROL_STATE:
        return controlStateText(w);
    case ACTION_SET_WKR_CAPTION:
        return captionText(w);
    case ACTION_SET_WKR_PAGE:
        return actionTr("Change to %1 on %2")
            .arg(touchPageText(d.page, d.pageVariable), w.touchDevice());
    case ACTION_DISABLE_WKR:
        return actionTr(d.enabled ? "Enable %1" : "Disable %1").arg(w.touchDevice());
    case ACTION_SET_SCREEN_BRIGHTNESS:
        return brightnessText(w);
    case ACTION_LOCK_WKR:
        return actionTr(d.locked ? "Lock %1" : "Unlock %1").arg(w.touchDevice());
    case ACTION_SET_WKR_BUTTON_PRESSED:
        return actionTr("Set button %1 %2 on %3")
            .arg(w.quoted(), d.pressed ? QStringLiteral("pressed") : QStringLiteral("released"),
                 w.touchDevice());
    case ACTION_CORANT_ACTION:
        return corantText(d);
    case ACTION_TOGGLE_EDMX_PASS_THRU:
        return edmxText(d);
    case ACTION_DISABLE_OUTPUT:
        return disableOutputText(w);
    case ACTION_SET_VOLUME:
        return volumeText(w);
    case ACTION_LOG_MESSAGE:
        return actionTr("Write %1 to log at %2 level")
            .arg(messageOrVariable(w), logLevelName(d.logLevel));
    case ACTION_TRANSITION_CONTENT_TARGET:
        return transitionText(d);
    case ACTION_SET_CONTENT_TARGET_BLUR:
        return blurText(w);
    case ACTION_IO_MODULE:
        return ioModuleText(actionId, d);
    case ACTION_CLOUD_ALERT:
        return cloudAlertText(w);
    case ACTION_RUN_CLOUD_TASK:
        return actionTr("Run task \"%1\" on the Remote Site").arg(d.text);
    case ACTION_START_RDM_POLL:
        return actionTr("Start RDM poll");
    case ACTION_CLOUD_RERUN_EVENT:
        return actionTr("Rerun the last event on the Remote Site");
    default:
        return QStringLiteral("??? - TODO - ???");
    }
}

} // namespace

QString describeTriggerAction(std::uint32_t actionId, std::uint8_t brand)
{
    const auto action = Archive::ConstObjectPtr<TriggerAction>::find(actionId);
    if (!action)
        return QString();
    return describe(actionId, ActionWords{*action, action->data(), brand});
}
