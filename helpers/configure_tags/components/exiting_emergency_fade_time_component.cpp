#include "helpers/configure_tags/components/exiting_emergency_fade_time_component.h"

#include "helpers/configure_tags/components/emergency_fade_time_command.h"

#include "model/emergency_tag_set.h"

#include <QCoreApplication>

void ExitingEmergencyFadeTimeComponent::retranslate()
{
    setLabelText(QCoreApplication::translate("ExitingEmergencyFadeTimeComponent",
                                             "Fade time when exiting emergency"));
}

void ExitingEmergencyFadeTimeComponent::commit(int milliseconds)
{
    if (objectId() < 0)
        return;
    pushCommand(makeEmergencyFadeTimeCommand(
        objectId(), milliseconds, &EmergencyTagSet::getExitFadeTime,
        &EmergencyTagSet::setExitFadeTime,
        QCoreApplication::translate("ExitingEmergencyFadeTimeComponent",
                                    "Set exit emergency fade time")));
}
