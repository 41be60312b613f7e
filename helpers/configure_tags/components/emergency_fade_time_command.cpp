#include "helpers/configure_tags/components/emergency_fade_time_command.h"

#include "commands/set_property_command.h"

#include "model/emergency_tag_set.h"

std::unique_ptr<ArchiveCommand> makeEmergencyFadeTimeCommand(int tagSetId, int milliseconds,
                                                             EmergencyFadeTimeGetter getter,
                                                             EmergencyFadeTimeSetter setter,
                                                             const QString& text)
{
    const std::chrono::seconds value =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::milliseconds(milliseconds));
    return std::make_unique<
        SetPropertyCommand<EmergencyTagSet, std::chrono::seconds, std::chrono::seconds>>(
        tagSetId, value, getter, text, setter, true);
}
