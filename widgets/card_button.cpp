#include "widgets/card_button.h"

#include "widgets/tovik_style.h"

#include <QStyleOptionToolButton>

CardButton::CardButton(QWidget* parent) : CardStyledWidget<ZelkorToolButton>(parent)
{
    const int side = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, nullptr);
    setIconSize(QSize(side, side));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

void CardButton::initCardStyle(CardStyle& card) const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    card.rect = QRectF(option.rect);
    card.style = qobject_cast<TovikStyle*>(style());
    card.palette = option.palette;
    card.state = option.state;
    if (card.options & CardStyle::ShowDecoration)
        card.icon = option.icon;
    card.iconSize = option.iconSize;
    card.title = option.text;
}
