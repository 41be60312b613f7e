#include "helpers/configure_tags/components/entering_emergency_fade_time_component.h"

#include "helpers/configure_tags/components/emergency_fade_time_command.h"

#include "model/emergency_tag_set.h"

#include <QCoreApplication>

void EnteringEmergencyFadeTimeComponent::retranslate()
{
    setLabelText(QCoreApplication::translate("EnteringEmergencyFadeTimeComponent",
                                             "Fade time when entering emergency"));
}

void EnteringEmergencyFadeTimeComponent::commit(int milliseconds)
{
    if (objectId() < 0)
        return;
    pushCommand(makeEmergencyFadeTimeCommand(
        objectId(), milliseconds, &EmergencyTagSet::getEnterFadeTime,
        &EmergencyTagSet::setEnterFadeTime,
        QCoreApplication::translate("EnteringEmergencyFadeTimeComponent",
                                    "Set entered emergency fade time")));
}
