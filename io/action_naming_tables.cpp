#include "io/action_naming_tables.h"

#include "io/action_description_helpers.h"

#include "model/trigger_action_data.h"

const QString& actionUnknownText()
{
    static const QString unknown = QStringLiteral("???");
    return unknown;
}

QString daliAddressKindName(const TriggerActionData& data)
{
    switch (data.addressKind) {
    case 1:
        return actionTr("Short address");
    case 2:
        return actionTr("Group address");
    case 3:
        return actionTr("All addresses");
    default:
        return actionUnknownText();
    }
}

QString daliInstanceKindName(const TriggerActionData& data)
{
    switch (data.instanceKind) {
    case 32:
        return actionTr("Instance number");
    case 160:
        return actionTr("Instance group");
    case 253:
        return actionTr("All instances");
    default:
        return actionUnknownText();
    }
}

const std::array<const char*, 10>& hjuButtonLedEffectNames()
{
    static const std::array<const char*, 10> names = {
        "Off",   "Static", "Slow Flash", "Fast Flash", "Double Flash",
        "Blink", "Pulse",  "Single",     "Ramp On",    "Ramp Off"};
    return names;
}

QString hjuButtonLedEffectName(int effect)
{
    if (effect < 0 || effect >= int(hjuButtonLedEffectNames().size()))
        return actionUnknownText();
    return actionTr(hjuButtonLedEffectNames()[std::size_t(effect)], "HJU Button LED Effect");
}
