#include "widgets/tovik_progressive_disclosure_button.h"

#include <QPainter>
#include <QStyleOptionButton>

void TovikProgressiveDisclosureButton::drawBackground(QPainter* painter,
                                                      const QStyleOptionButton& option)
{
    if (option.state & QStyle::State_MouseOver)
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, painter, this);
}

void TovikProgressiveDisclosureButton::drawLabel(QPainter* painter,
                                                 const QStyleOptionButton& option)
{
    if ((option.state & QStyle::State_Enabled) && (option.state & QStyle::State_HasFocus))
        painter->setPen(option.palette.color(QPalette::Link));
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter, option.text);
}
