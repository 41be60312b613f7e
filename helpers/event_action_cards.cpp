#include "helpers/event_action_cards.h"

#include "widgets/card_button.h"
#include "widgets/card_style.h"

#include <QAction>
#include <QVBoxLayout>

std::vector<CardButton*> addEventActionCards(QWidget* owner, QObject* filter,
                                             std::initializer_list<QAction*> actions)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setSpacing(0);
    std::vector<CardButton*> buttons;
    for (QAction* action : actions) {
        auto* button = new CardButton(owner);
        button->cardStyle().size = CardStyle::Compact;
        button->updateGeometry();
        button->setDefaultAction(action);
        button->installEventFilter(filter);
        layout->addWidget(button);
        buttons.push_back(button);
    }
    layout->addStretch(1);
    return buttons;
}
