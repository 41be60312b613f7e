#include "io/action_target_texts.h"

#include "io/action_description_helpers.h"
#include "io/action_naming_tables.h"
#include "io/description_vocabulary.h"

#include "model/object_display_names.h"
#include "model/trigger_action.h"
#include "protocols/dali_fade_times.h"
#include "protocols/dali_macro.h"
#include "protocols/dali_texts.h"

#include "archive/name_tables.h"

#include <QStringList>

namespace {

constexpr std::uint32_t noTarget = 0xFFFFFFFFu;
constexpr std::uint16_t fixedValue = 0xFFFF;

QString variableForm(const char* format, std::uint16_t variable)
{
    return actionTr(format).arg(variableNumberText(variable));
}

// One Corant slot: the stored number, or "from variable n".
QString corantSlot(const QString& stored, std::uint16_t variable)
{
    return variable == fixedValue ? stored : variableForm("from variable %1", variable);
}

// Fills the format's lowest placeholders with the values in one pass, so a slot that holds
// "%1" is never read as a placeholder.
QString fillSlots(const QString& format, const QStringList& values)
{
    switch (values.size()) {
    case 1:
        return format.arg(values[0]);
    case 2:
        return format.arg(values[0], values[1]);
    case 4:
        return format.arg(values[0], values[1], values[2], values[3]);
    default:
        return format;
    }
}

} // namespace

QString timelineTargetText(std::uint32_t timelineId, std::uint16_t variable)
{
    if (variable != fixedValue)
        return variableForm("timeline number from variable %1", variable);
    return timelineId == noTarget ? actionUnknownText() : timelineDisplayName(timelineId);
}

QString sceneTargetText(std::uint32_t sceneId, std::uint16_t variable)
{
    if (variable != fixedValue)
        return variableForm("scene number from variable %1", variable);
    return sceneId == noTarget ? actionUnknownText() : staticSceneDisplayName(sceneId);
}

QString compositionTargetText(std::uint16_t composition, std::uint16_t variable)
{
    if (variable != fixedValue)
        return variableForm("composition number from variable %1", variable);
    return composition == 0 ? actionTr("all compositions")
                            : actionTr("composition number %1").arg(composition);
}

QString adjustmentTargetText(std::uint16_t adjustment, std::uint16_t variable)
{
    if (variable != fixedValue)
        return variableForm("adjustment number from variable %1", variable);
    return actionTr("adjustment number %1").arg(adjustment);
}

QString touchPageText(std::uint16_t page, std::uint16_t variable)
{
    if (variable != fixedValue)
        return variableForm("Page number from variable %1", variable);
    return page == 0 ? actionUnknownText() : actionTr("Page number %1").arg(page);
}

QString fixtureOrGroupTargetText(std::uint8_t kind, std::uint32_t target, std::uint16_t variable)
{
    const bool fixed = variable == fixedValue;
    switch (kind) {
    case 0:
        return fixed ? actionTr("fixture %1").arg(target)
                     : variableForm("fixture from variable %1", variable);
    case 2:
        return fixed ? actionTr("group %1").arg(target)
                     : variableForm("group from variable %1", variable);
    case 1:
        return fixed && target != noTarget ? fixtureDisplayName(target) : actionUnknownText();
    case 3:
        return fixed && target != noTarget ? groupDisplayName(target) : actionUnknownText();
    case 4:
        return fixed && target != noTarget ? Archive::contentTargetName(int(target & 0xFF))
                                           : actionUnknownText();
    default:
        return actionUnknownText();
    }
}

QString touchDeviceTargetText(std::int32_t type, const TriggerAction& action, std::uint8_t brand)
{
    const bool touchAction = (type >= ACTION_SET_WKR_CONTROL_VALUE && type <= ACTION_LOCK_WKR) ||
                             type == ACTION_SET_WKR_BUTTON_PRESSED;
    if (!touchAction)
        return QString();
    const TriggerActionData& data = action.data();
    QString text = deviceScopeName(data.device, data.controller, brand, true, false).toLower();
    const std::uint32_t variable = action.deviceVariable();
    if (variable != 0 && (variable & 0xFFFF) != fixedValue)
        text += actionTr(" number from variable %1")
                    .arg(variableNumberText(static_cast<std::uint16_t>(variable & 0xFFFF)));
    return text;
}

QString daliTimingText(std::uint8_t fadeTimeCode, std::uint16_t variable)
{
    if (variable != fixedValue)
        return variableForm("using variable %1 for timing", variable);
    if (fadeTimeCode == 255)
        return actionTr("using last fade time");
    return actionTr("in %4s").arg(QString::number(daliFadeTimeSeconds(fadeTimeCode), 'f', 1));
}

QString daliByteValueText(const DaliMacro& macro, std::uint16_t variable, DaliByteAccessor value)
{
    return variable == fixedValue ? QString::number((macro.*value)())
                                  : variableForm("variable %1", variable);
}

QString daliFractionValueText(const DaliMacro& macro, std::uint16_t variable,
                              DaliWordAccessor value)
{
    return variable == fixedValue ? QString::number((macro.*value)() / 65535.0, 'f', 3)
                                  : variableForm("variable %1", variable);
}

QString daliMaskedValueText(const TriggerActionData& data, std::uint16_t variable,
                            std::uint8_t maskBit, DaliByteAccessor value)
{
    if ((data.daliValueMask & maskBit) == 0)
        return QStringLiteral("-");
    QString text = daliByteValueText(data.dali, variable, value);
    if (maskBit == 0x08 && data.dali.curve() != 0)
        text += QStringLiteral(" (%1)").arg(Dali::dimmingCurveName(data.dali.curve()));
    return text;
}

QString daliColourTemperatureText(const TriggerActionData& data, std::uint16_t variable)
{
    if ((data.daliValueMask & 0x10) == 0)
        return QStringLiteral("-");
    return variable == fixedValue ? QString::number(data.dali.temperature32())
                                  : variableForm("variable %1", variable);
}

QString fillCorantPresetText(const TriggerActionData& data, const QString& format)
{
    return fillSlots(format, {corantSlot(QString::number(data.number), data.numberVariable),
                              corantSlot(QString::number(data.space), data.spaceVariable)});
}

QString fillCorantLevelText(const TriggerActionData& data, const QString& format)
{
    const QString level = QStringLiteral("%1").arg(data.level);
    const QString time = QStringLiteral("%1s").arg(data.time / 1000.0, 0, 'f', 1);
    return fillSlots(format,
                     {corantSlot(QString::number(data.number), data.numberVariable),
                      corantSlot(QString::number(data.space), data.spaceVariable),
                      corantSlot(level, data.levelVariable), corantSlot(time, data.timeVariable)});
}

QString fillCorantNumberText(const TriggerActionData& data, const QString& format)
{
    return fillSlots(format, {corantSlot(QString::number(data.number), data.numberVariable)});
}
