// One card of the interaction waypoint strip: a card label that is outlined in the button
// colour while it is the step the user is on.
#pragma once

#include "widgets/card_label.h"

class WaypointLabel : public CardLabel
{
public:
    explicit WaypointLabel(QWidget* parent = nullptr);

    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);

protected:
    void initCardStyle(CardStyle& card) const override;

private:
    bool m_current = false;
};
