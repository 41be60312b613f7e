#include "helpers/configure_tags/components/entering_emergency_fade_time_component.h"

#include "commands/set_property_command.h"

#include "model/emergency_tag_set.h"

#include <QCoreApplication>

#include <chrono>

void EnteringEmergencyFadeTimeComponent::retranslate()
{
    setLabelText(QCoreApplication::translate("EnteringEmergencyFadeTimeComponent",
                                             "Fade time when entering emergency"));
}

void EnteringEmergencyFadeTimeComponent::commit(int milliseconds)
{
    if (objectId() < 0)
        return;
    const std::chrono::seconds value =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::milliseconds(milliseconds));
    pushCommand(std::make_unique<
                SetPropertyCommand<EmergencyTagSet, std::chrono::seconds, std::chrono::seconds>>(
        objectId(), value, &EmergencyTagSet::getEnterFadeTime,
        QCoreApplication::translate("EnteringEmergencyFadeTimeComponent",
                                    "Set entered emergency fade time"),
        &EmergencyTagSet::setEnterFadeTime, true));
}
