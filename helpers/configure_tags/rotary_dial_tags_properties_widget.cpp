#include "helpers/configure_tags/rotary_dial_tags_properties_widget.h"

RotaryDialTagsPropertiesWidget::RotaryDialTagsPropertiesWidget(TovikAppEngine& engine,
                                                               QWidget* parent)
    : TagSetPropertiesWidget(engine, {Row::Enable, Row::FadeTime}, {}, false, parent)
{
}
