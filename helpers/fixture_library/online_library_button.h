// The "Search online" card of the fixture library helper: its frame takes the palette's button
// colour while highlighted, when a search of the installed library found nothing.
#pragma once

#include "widgets/card_button.h"

class OnlineLibraryButton : public CardButton
{
    Q_OBJECT

public:
    explicit OnlineLibraryButton(QWidget* parent = nullptr);

    bool isHighlighted() const { return m_highlighted; }
    // Repaints only when the flag changes.
    void setHighlighted(bool highlighted);

protected:
    void initCardStyle(CardStyle& card) const override;

private:
    bool m_highlighted = false;
};
