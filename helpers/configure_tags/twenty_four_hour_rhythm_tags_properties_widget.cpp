#include "helpers/configure_tags/twenty_four_hour_rhythm_tags_properties_widget.h"

TwentyFourHourRhythmTagsPropertiesWidget::TwentyFourHourRhythmTagsPropertiesWidget(
    TovikAppEngine& engine, QWidget* parent)
    : TagSetPropertiesWidget(engine,
                             {Row::Enable, Row::ManualOverrides, Row::ScheduleEdits, Row::FadeTime},
                             {Row::ScheduleEdits}, false, parent)
{
}
