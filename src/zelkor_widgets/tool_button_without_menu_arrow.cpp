#include "tool_button_without_menu_arrow.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>

ToolButtonWithoutMenuArrow::ToolButtonWithoutMenuArrow(QWidget* parent) : QToolButton(parent) {}

void ToolButtonWithoutMenuArrow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionToolButton::HasMenu;
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}
