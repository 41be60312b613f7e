#include "helpers/configure_tags/emergency_tags_properties_widget.h"

EmergencyTagsPropertiesWidget::EmergencyTagsPropertiesWidget(TovikAppEngine& engine,
                                                             QWidget* parent)
    : TagSetPropertiesWidget(engine,
                             {Row::Enable, Row::ManualOverrides, Row::EnteringEmergencyFadeTime,
                              Row::ExitingEmergencyFadeTime},
                             {}, false, parent)
{
}
