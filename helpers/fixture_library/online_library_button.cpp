#include "helpers/fixture_library/online_library_button.h"

OnlineLibraryButton::OnlineLibraryButton(QWidget* parent) : CardButton(parent) {}

void OnlineLibraryButton::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void OnlineLibraryButton::initCardStyle(CardStyle& card) const
{
    CardButton::initCardStyle(card);
    if (m_highlighted)
        card.borderColour = palette().brush(QPalette::Button).color();
}
