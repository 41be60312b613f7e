#include "io/action_description_helpers.h"

#include "model/enumeration_names.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/trigger_action_data.h"
#include "model/trigger_action_type.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr std::int32_t variableTime = 2147483647;
constexpr std::uint8_t releaseWithinGroup = 0x04;
constexpr std::uint8_t releaseExceptGroup = 0x08;
constexpr std::uint8_t releaseStartedGroup = 0x10;

QString shortestSeconds(float seconds)
{
    return QString::number(seconds, 'g', 6);
}

QString propertyValueText(const PropertyChange& change)
{
    switch (change.property) {
    case 2:
    case 3:
        return change.propertyVariable == 0xFFFF
                   ? QString::number(change.propertyValue)
                   : actionTr("position from variable %1")
                         .arg(variableNumberText(change.propertyVariable));
    case 1:
        return change.propertyVariable == 0xFFFF
                   ? QString::number(change.propertyValue / 65536.0, 'f', 2) + QChar(0x00B0)
                   : actionTr("angle from variable %1")
                         .arg(variableNumberText(change.propertyVariable));
    default:
        return QStringLiteral("???");
    }
}

QString repeatCountText(const PropertyChange& change)
{
    if (change.countVariable != 0xFFFF)
        return actionTr(" with count from variable %1")
            .arg(variableNumberText(change.countVariable));
    if (change.count == 1)
        return QString();
    if (change.count == 0)
        return actionTr(", looping");
    return actionTr(", %1 times").arg(change.count);
}

} // namespace

QString actionTr(const char* text, const char* disambiguation)
{
    return QCoreApplication::translate("QObject", text, disambiguation);
}

QString variableNumberText(std::uint16_t variable)
{
    return QString::number(std::uint32_t(variable) + 1);
}

QString secondsFromMilliseconds(std::int64_t milliseconds)
{
    return shortestSeconds(float(milliseconds) / 1000.0f);
}

QString secondsFromHundredths(std::int64_t hundredths)
{
    return shortestSeconds(float(hundredths) / 100.0f);
}

QString propertySetText(const PropertyChange& change)
{
    const QString name =
        change.property == 0 ? QStringLiteral("???") : contentTargetPropertyName(change.property);
    // %3 stays for the caller: "%3" is put back in the name's place after one pass.
    return actionTr("Set %1 of %3 to %2")
               .arg(name, propertyValueText(change), QStringLiteral("%3")) +
           fadeDelaySuffix(change.fadeTime, change.fadeVariable, change.delay,
                           change.delayVariable) +
           repeatCountText(change);
}

QString fadeDelaySuffix(std::int32_t fadeTime, std::uint16_t fadeVariable, std::int32_t delay,
                        std::uint16_t delayVariable)
{
    const QString fade =
        fadeTime == variableTime
            ? actionTr("time from variable %1").arg(variableNumberText(fadeVariable))
            : actionTr("%1s").arg(secondsFromMilliseconds(fadeTime));
    const QString wait =
        delay == variableTime
            ? actionTr("delay from variable %1").arg(variableNumberText(delayVariable))
            : actionTr("%1s delay").arg(secondsFromMilliseconds(delay));
    if (fadeTime != 0 && delay != 0)
        return actionTr(" in %1 after %2").arg(fade, wait);
    if (fadeTime != 0)
        return actionTr(" in %1").arg(fade);
    if (delay != 0)
        return actionTr(" after %1").arg(wait);
    return QString();
}

std::int32_t actionPlaybackGroupId(const TriggerActionData& data)
{
    if ((data.releaseFlags & releaseStartedGroup) == 0)
        return data.releaseGroup;
    if (data.type() == ACTION_START_SCENE) {
        const auto scene = Archive::ConstObjectPtr<StaticScene>::find(data.target);
        return scene ? static_cast<std::int32_t>(scene->secondNumber()) : -1;
    }
    if (data.type() == ACTION_START_TIMELINE) {
        const auto timeline = Archive::ConstObjectPtr<Timeline>::find(data.target);
        return timeline ? static_cast<std::int32_t>(timeline->scopeWord()) : -1;
    }
    return -1;
}

QString releaseAllText(const TriggerActionData& data)
{
    static const char* const inGroup[] = {nullptr, "Release all timelines in %1 in %2s",
                                          "Release all scenes in %1 in %2s",
                                          "Release all timelines and scenes in %1 in %2s"};
    static const char* const exceptGroup[] = {nullptr, "Release all timelines except %1 in %2s",
                                              "Release all scenes except %1 in %2s",
                                              "Release all timelines and scenes except %1 in %2s"};
    static const char* const ungrouped[] = {
        "Release all ??? in %1s", "Release all timelines in %1s", "Release all scenes in %1s",
        "Release all timelines and scenes in %1s"};
    const std::uint8_t flags = data.releaseFlags;
    const int kind = flags & 0x03;
    const QString time = secondsFromHundredths(data.releaseFadeTime);
    const char* const* table = (flags & (releaseWithinGroup | releaseStartedGroup)) != 0 ? inGroup
                               : (flags & releaseExceptGroup) != 0 ? exceptGroup
                                                                   : nullptr;
    if (!table)
        return actionTr(ungrouped[kind]).arg(time);
    if (!table[kind])
        return QString();
    QString group;
    if ((flags & releaseStartedGroup) != 0) {
        group = actionTr("same group");
    } else {
        const std::int32_t id = actionPlaybackGroupId(data);
        group = id == -1 ? actionTr("group ???")
                         : getPlaybackGroupUserName(static_cast<std::uint32_t>(id), false);
    }
    return actionTr(table[kind]).arg(group, time);
}
