#include "helpers/configure_tags/type_of_day_tags_properties_widget.h"

TypeOfDayTagsPropertiesWidget::TypeOfDayTagsPropertiesWidget(TovikAppEngine& engine,
                                                             QWidget* parent)
    : TagSetPropertiesWidget(engine, {Row::Enable, Row::TimeOfDay, Row::FadeTime}, {}, false,
                             parent)
{
}
