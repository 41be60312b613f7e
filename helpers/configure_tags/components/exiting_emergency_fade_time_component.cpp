#include "helpers/configure_tags/components/exiting_emergency_fade_time_component.h"

#include "commands/set_property_command.h"

#include "model/emergency_tag_set.h"

#include <QCoreApplication>

#include <chrono>

void ExitingEmergencyFadeTimeComponent::retranslate()
{
    setLabelText(QCoreApplication::translate("ExitingEmergencyFadeTimeComponent",
                                             "Fade time when exiting emergency"));
}

void ExitingEmergencyFadeTimeComponent::commit(int milliseconds)
{
    if (objectId() < 0)
        return;
    const std::chrono::seconds value =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::milliseconds(milliseconds));
    pushCommand(std::make_unique<
                SetPropertyCommand<EmergencyTagSet, std::chrono::seconds, std::chrono::seconds>>(
        objectId(), value, &EmergencyTagSet::getExitFadeTime,
        QCoreApplication::translate("ExitingEmergencyFadeTimeComponent",
                                    "Set exit emergency fade time"),
        &EmergencyTagSet::setExitFadeTime, true));
}
