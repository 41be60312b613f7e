// A static card: a label drawn as a card on the window colour, without a hover look. The card's
// title is the label's text.
#pragma once

#include "widgets/card_styled_widget.h"

#include <QLabel>

class CardLabel : public CardStyledWidget<QLabel>
{
public:
    explicit CardLabel(QWidget* parent = nullptr);

protected:
    void initCardStyle(CardStyle& card) const override;
};
