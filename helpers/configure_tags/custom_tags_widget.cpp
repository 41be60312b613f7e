#include "helpers/configure_tags/custom_tags_widget.h"

CustomTagsWidget::CustomTagsWidget(TovikAppEngine& engine, QWidget* parent)
    : TagListTagsWidget(engine, 1, parent)
{
    retranslate();
}
