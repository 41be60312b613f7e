// A clickable card: a tool button drawn as a card. Clicks, checking, default actions and signals
// are the tool button's; the icon shows only when the card style asks for ShowDecoration. It
// has a meta-object of its own so that the application style knows it by class name and leaves
// its palette alone.
#pragma once

#include "widgets/card_styled_widget.h"
#include "zelkor_widgets/zelkor_tool_button.h"

class CardButton : public CardStyledWidget<ZelkorToolButton>
{
    Q_OBJECT
public:
    explicit CardButton(QWidget* parent = nullptr);

protected:
    void initCardStyle(CardStyle& card) const override;
};
