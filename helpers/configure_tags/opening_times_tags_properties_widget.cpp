#include "helpers/configure_tags/opening_times_tags_properties_widget.h"

OpeningTimesTagsPropertiesWidget::OpeningTimesTagsPropertiesWidget(TovikAppEngine& engine,
                                                                   QWidget* parent)
    : TagSetPropertiesWidget(engine,
                             {Row::Enable, Row::ManualOverrides, Row::ScheduleEdits,
                              Row::ScheduleDefaultTag, Row::FadeTime},
                             {Row::ScheduleEdits}, false, parent)
{
}
