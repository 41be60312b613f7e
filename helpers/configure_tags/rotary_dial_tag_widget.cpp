#include "helpers/configure_tags/rotary_dial_tag_widget.h"

#include <QVBoxLayout>

RotaryDialTagWidget::RotaryDialTagWidget(TovikAppEngine& engine, QWidget* parent)
    : ConfigureTagWidget(engine, false, parent)
{
    mainLayout()->addStretch(0);
    retranslate();
}

void RotaryDialTagWidget::setTag(std::int32_t tagId)
{
    bindNameAndNumber(tagId);
    refresh(tagId);
}

void RotaryDialTagWidget::refresh(std::int32_t tagId)
{
    refreshNameAndNumber(tagId);
}
