#include "widgets/card_label.h"

#include "widgets/tovik_style.h"

#include <QStyleOptionFrame>

CardLabel::CardLabel(QWidget* parent) : CardStyledWidget<QLabel>(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

void CardLabel::initCardStyle(CardStyle& card) const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    card.rect = QRectF(option.rect);
    card.style = qobject_cast<TovikStyle*>(style());
    card.palette = option.palette;
    card.backgroundColour = option.palette.color(QPalette::Current, QPalette::Window);
    card.state = option.state & ~QStyle::State_MouseOver;
    card.title = text();
}
