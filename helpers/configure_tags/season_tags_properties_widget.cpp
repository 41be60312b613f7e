#include "helpers/configure_tags/season_tags_properties_widget.h"

SeasonTagsPropertiesWidget::SeasonTagsPropertiesWidget(TovikAppEngine& engine, QWidget* parent)
    : TagSetPropertiesWidget(
          engine,
          {Row::Enable, Row::ManualOverrides, Row::ScheduleEdits, Row::TimeOfDay, Row::FadeTime},
          {Row::ScheduleEdits}, false, parent)
{
}
