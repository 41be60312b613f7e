#include "helpers/configure_tags/rotary_dial_tags_widget.h"

#include "helpers/configure_tags/tag_list_widget.h"

RotaryDialTagsWidget::RotaryDialTagsWidget(TovikAppEngine& engine, QWidget* parent)
    : TagListTagsWidget(engine, 0, parent)
{
    list()->setTagsEditable(false);
    retranslate();
}
