#include "helpers/configure_tags/day_or_night_tags_properties_widget.h"

DayOrNightTagsPropertiesWidget::DayOrNightTagsPropertiesWidget(TovikAppEngine& engine,
                                                               QWidget* parent)
    : TagSetPropertiesWidget(engine,
                             {Row::Enable, Row::ManualOverrides, Row::ScheduleEdits,
                              Row::ScheduleDefaultTag, Row::FadeTime},
                             {Row::ScheduleEdits}, false, parent)
{
}
