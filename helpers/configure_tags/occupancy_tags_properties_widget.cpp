#include "helpers/configure_tags/occupancy_tags_properties_widget.h"

OccupancyTagsPropertiesWidget::OccupancyTagsPropertiesWidget(TovikAppEngine& engine,
                                                             QWidget* parent)
    : TagSetPropertiesWidget(engine,
                             {Row::Enable, Row::ManualOverrides, Row::FadeTime,
                              Row::OccupancyTimeout, Row::BlinkWarning},
                             {}, false, parent)
{
}
