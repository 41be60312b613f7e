#include "io/condition_description.h"

#include "io/description_vocabulary.h"
#include "io/io_module_trigger_access.h"
#include "io/trigger_description.h"
#include "io/trigger_manager.h"

#include "model/object_display_names.h"
#include "model/programming/playback_group.h"
#include "model/time_pattern_text.h"
#include "model/trigger.h"
#include "model/trigger_condition.h"
#include "output/universe_display_texts.h"
#include "protocols/dali_texts.h"

#include "archive/object_access.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr std::uint32_t conditionUnbound = 0xFFFFFFFFu;

QString conditionText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// The plain or the negated template.
QString conditionForm(bool negate, const char* plain, const char* negated)
{
    return conditionText(negate ? negated : plain);
}

QString conditionNumber(std::int64_t value)
{
    return QString::number(value);
}

// What a condition description reads: the condition, its negation, the run scope of its
// trigger and the brand of the device names.
struct ConditionWords
{
    const TriggerConditionData& d;
    bool negate;
    std::int32_t runScope;
    std::uint8_t brand;

    QString scope() const { return controllerScopeName(runScope, false, false); }
    QString device() const
    {
        return d.device.isControllerItself() ? controllerScopeName(runScope, false, true)
                                             : deviceKeyText(d.device, brand);
    }
    QString form(const char* plain, const char* negated) const
    {
        return conditionForm(negate, plain, negated);
    }
};

QString groupText(std::uint32_t group)
{
    return group == conditionUnbound ? conditionText("???")
                                     : getPlaybackGroupUserName(group, false);
}

QString timelineRunningText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    if (d.timeline != conditionUnbound) {
        const QString name = timelineDisplayName(d.timeline);
        return (d.orHoldingAtEnd ? w.form("%1 is running or holding at end on %2",
                                          "%1 is not running or holding at end on %2")
                                 : w.form("%1 is running on %2", "%1 is not running on %2"))
            .arg(name, w.scope());
    }
    return (d.orHoldingAtEnd ? w.form("Any timeline in group %1 is running or holding at end on %2",
                                      "No timeline in group %1 is running or holding at end on %2")
                             : w.form("Any timeline in group %1 is running on %2",
                                      "No timeline in group %1 is running on %2"))
        .arg(groupText(d.group), w.scope());
}

QString timelineOnStageText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    if (d.timeline != conditionUnbound)
        return w.form("%1 is on stage on %2", "%1 is not on stage on %2")
            .arg(timelineDisplayName(d.timeline), w.scope());
    return w
        .form("Any timeline in group %1 is on stage on %2",
              "No timeline in group %1 is on stage on %2")
        .arg(groupText(d.group), w.scope());
}

QString realtimeText(const ConditionWords& w)
{
    static const char* const plain[] = {"Before %1 on %2", "After %1 on %2", "At %1 on %2"};
    static const char* const negated[] = {"Not before %1 on %2", "Not after %1 on %2",
                                          "Not at %1 on %2"};
    const std::uint8_t comparison = w.d.comparison;
    if (comparison >= std::size(plain))
        return QString();
    return w.form(plain[comparison], negated[comparison])
        .arg(timePatternText(w.d.timeMask), w.scope());
}

QString periodPoint(std::uint8_t kind, std::uint8_t hour, std::uint8_t minute, std::int16_t offset)
{
    return timeOfDayText(kind, kind == 2 ? std::uint16_t((hour << 8) | minute)
                                         : static_cast<std::uint16_t>(offset));
}

QString astronomicalPeriodText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    return w.form("Between %1 and %2 on %3", "Not between %1 and %2 on %3")
        .arg(periodPoint(d.startEvent, d.startHour, d.startMinute, d.startOffset),
             periodPoint(d.endEvent, d.endHour, d.endMinute, d.endOffset), w.scope());
}

QString lunarPeriodText(const ConditionWords& w)
{
    return w.form("Between %1 and %2 on %3", "Not between %1 and %2 on %3")
        .arg(lunarEventName(w.d.startEvent).toLower(), lunarEventName(w.d.endEvent).toLower(),
             w.scope());
}

QString scriptText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    if (d.script != conditionUnbound)
        return w.form("%1 returns true on %2", "%1 returns false on %2")
            .arg(triggerScriptDisplayName(d.script), w.scope());
    if (d.text.isEmpty())
        return conditionText("Execute ??? on %1").arg(w.scope());
    return w.form("Quick Script returns true on %1", "Quick Script returns false on %1")
        .arg(w.scope());
}

QString inputNumber(std::uint8_t input)
{
    return input == 255 ? QStringLiteral("???") : conditionNumber(input + 1);
}

QString digitalInputText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    return (d.state == 1 ? w.form("%1 input %2 is high", "%1 input %2 is not high")
                         : w.form("%1 input %2 is low", "%1 input %2 is not low"))
        .arg(w.device(), inputNumber(d.input));
}

QString digitalWordText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    const bool fourInputs = d.device.deviceType == 102;
    QStringList inputs;
    for (int i = fourInputs ? 3 : 7; i >= 0; --i) {
        if (d.anyMask & (1u << i))
            inputs << conditionText("Any");
        else
            inputs << conditionText((d.values & (1u << i)) ? "High" : "Low");
    }
    const QString mask = fourInputs
                             ? QString::number(d.captureMask & 0x0F, 16)
                             : QStringLiteral("%1").arg(d.captureMask, 2, 16, QLatin1Char('0'));
    return w
        .form("%1 inputs match %2 with capture mask 0x%3",
              "%1 inputs don't match %2 with capture mask 0x%3")
        .arg(w.device(), inputs.join(QLatin1Char(',')), mask);
}

QString analogInputText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    return w.form("%1 input %2 is in range [%3%, %4%]", "%1 input %2 is not in range [%3%, %4%]")
        .arg(w.device(), inputNumber(d.input), conditionNumber(d.low), conditionNumber(d.high));
}

QString hjuButtonText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    return conditionText("Button %1 on %2 is %3%4")
        .arg(d.button == 0 ? QStringLiteral("???") : conditionNumber(d.button),
             deviceKeyText(d.device, w.brand), w.negate ? conditionText("not ") : QString(),
             conditionText(d.state == 0 ? "down" : "up"));
}

QString edmxText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    if (d.busVariable != TriggerConditionData::noVariable)
        return w
            .form("eDMX detected on variable %1 on %2", "eDMX not detected on variable %1 on %2")
            .arg(conditionNumber(d.busVariable + 1), w.scope());
    if (d.bus == 0)
        return w.form("eDMX detected for any bus on %1", "eDMX not detected for any bus on %1")
            .arg(w.scope());
    return w.form("eDMX detected on bus %1 on %2", "eDMX not detected on bus %1 on %2")
        .arg(conditionNumber(d.bus), w.scope());
}

QString busPowerConditionText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    const QString interface = d.interface == conditionUnbound
                                  ? QStringLiteral("???")
                                  : daliInterfaceDisplayName(d.interface);
    const char* text = nullptr;
    if (!w.negate) {
        text = d.powerState == 2   ? "%1 reports correct power on %2"
               : d.powerState == 1 ? "%1 reports incorrect power on %2"
                                   : "%1 reports no power on %2";
    } else if (d.powerState == 2) {
        text = "%1 reports not correct power on %2";
    } else if (d.powerState == 1) {
        text = "%1 reports not incorrect power on %2";
    } else if (d.powerState == 0) {
        text = "%1 reports has power on %2";
    } else {
        return QString();
    }
    return conditionText(text).arg(interface, w.scope());
}

QString ballastErrorName(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    if (!d.emergency) {
        const bool lampError = (d.errorCode != 0) != w.negate;
        return conditionText(lampError ? "Lamp error" : "No lamp error");
    }
    struct Error
    {
        std::uint8_t code;
        const char* plain;
        const char* negated;
    };
    static const Error errors[] = {
        {0, "No errors", "Any errors"},
        {1, "Function test failed", "Function test not failed"},
        {2, "Duration test failed", "Duration test not failed"},
        {4, "Circuit error", "No circuit error"},
        {8, "Battery duration error", "No battery duration error"},
        {16, "Battery error", "No battery error"},
        {32, "Emergency lamp error", "No emergency lamp error"},
        {64, "Unit error", "No unit error"},
    };
    for (const Error& error : errors)
        if (error.code == d.errorCode)
            return w.form(error.plain, error.negated);
    return QStringLiteral("???");
}

QString ballastErrorConditionText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    const std::uint8_t interfaceByte = d.dali.interface();
    const QString interface =
        interfaceByte == 255 ? QStringLiteral("???") : daliInterfaceDisplayName(interfaceByte);
    const std::uint8_t address = d.dali.address();
    const QString addressText =
        (address & 0xC0) == 0xC0
            ? conditionText("any fixtures")
            : Dali::addressText(QStringLiteral("%1"), address, d.addressVariable);
    return conditionText("%1 on %2 on %3 on %4")
        .arg(ballastErrorName(w), addressText, interface, w.scope());
}

QString sceneOnStageText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    if (d.scene != conditionUnbound)
        return w.form("%1 is on stage on %2", "%1 is not on stage on %2")
            .arg(staticSceneDisplayName(d.scene), w.scope());
    return w
        .form("Any scene on group %1 is on stage on %2", "No scene on group %1 is on stage on %2")
        .arg(groupText(d.group), w.scope());
}

QString disableOutputText(const ConditionWords& w)
{
    const auto output = static_cast<std::int16_t>(w.d.output);
    const QString kind =
        output == 0 ? QStringLiteral("???") : outputProtocolName(w.d.output, w.brand);
    return w.form("%1 output enabled", "%1 output disabled").arg(kind);
}

QString wkrButtonText(const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    const QString control =
        d.message.isEmpty() ? QStringLiteral("???")
                            : QLatin1Char('"') + messageBytesText(d.message, 0) + QLatin1Char('"');
    return conditionText("Button %1 is %2 on %3")
        .arg(control, w.negate ? QStringLiteral("not pressed") : QStringLiteral("pressed"),
             deviceScopeName(d.device, w.runScope, w.brand, false, false));
}

QString ioModuleConditionText(std::uint32_t conditionId, const TriggerConditionData& d)
{
    IoModuleTriggerAccess* access = TriggerManager::instance().ioModuleTriggerAccess();
    return access ? access->getTriggerConditionActionDescription(17, conditionId, d.ioModuleData())
                  : QString();
}

QString describeCondition(std::uint32_t conditionId, const ConditionWords& w)
{
    const TriggerConditionData& d = w.d;
    switch (d.type()) {
    case CONDITION_TIMELINE_RUNNING:
        return timelineRunningText(w);
    case CONDITION_TIMELINE_ONSTAGE:
        return timelineOnStageText(w);
    case CONDITION_REALTIME:
        return realtimeText(w);
    case CONDITION_ASTRONOMICAL:
        return astronomicalPeriodText(w);
    case CONDITION_LUNAR:
        return lunarPeriodText(w);
    case CONDITION_SCRIPT:
        return scriptText(w);
    case CONDITION_DIGITAL_INPUT:
        return digitalInputText(w);
    case CONDITION_DIGITAL_WORD:
        return digitalWordText(w);
    case CONDITION_ANALOG_INPUT:
        return analogInputText(w);
    case CONDITION_DMX_INPUT:
        return w
            .form("Channel %1 is in range [%2, %3] on %4",
                  "Channel %1 is not in range [%2, %3] on %4")
            .arg(conditionNumber(d.channel + 1), conditionNumber(d.low), conditionNumber(d.high),
                 w.scope());
    case CONDITION_REMOTE_DEVICE_ONLINE:
        return w.form("%1 is online on %2", "%1 is not online on %2")
            .arg(deviceKeyText(d.device, w.brand), w.scope());
    case CONDITION_HJU_BUTTON:
        return hjuButtonText(w);
    case CONDITION_EDMX_PASS_THRU_DETECTED:
        return edmxText(w);
    case CONDITION_DALI_BUS_POWER:
        return busPowerConditionText(w);
    case CONDITION_DALI_BALLAST_ERRORS:
        return ballastErrorConditionText(w);
    case CONDITION_SCENE_ONSTAGE:
        return sceneOnStageText(w);
    case CONDITION_IO_MODULE:
        return ioModuleConditionText(conditionId, d);
    case CONDITION_LIVE_VIDEO_SIGNAL:
        // The template's only placeholder is %2.
        return w.form("Live video signal detected on %2", "Live video signal not detected on %2")
            .arg(w.scope());
    case CONDITION_DISABLE_OUTPUT:
        return disableOutputText(w);
    case CONDITION_DMX_INPUT_STATE:
        return w.form("DMX input detected on %1", "DMX input not detected on %1").arg(w.scope());
    case CONDITION_CLOUD_CONNECTION_STATE:
        return w.form("Remote Site disconnected on %1", "Remote Site connected on %1")
            .arg(w.scope());
    case CONDITION_WKR_BUTTON_PRESSED:
        return wkrButtonText(w);
    case CONDITION_CONTROLLER_ONLINE:
        return w.form("%1 is online", "%1 is not online")
            .arg(TriggerCondition::controllerSerialText(d.serial));
    default:
        return QStringLiteral("??? - TODO - ???");
    }
}

} // namespace

QString conditionDescription(std::uint32_t conditionId, std::uint8_t brand)
{
    const auto condition = Archive::ConstObjectPtr<TriggerCondition>::find(conditionId);
    if (!condition)
        return QString();
    const auto trigger = Archive::ConstObjectPtr<Trigger>::find(condition->triggerId());
    const std::int32_t runScope = trigger ? trigger->data().evaluationScope : CONTROLLER_NONE;
    return describeCondition(
        conditionId, ConditionWords{condition->data(), condition->negate(), runScope, brand});
}
