#include "helpers/interactions/waypoint_label.h"

WaypointLabel::WaypointLabel(QWidget* parent) : CardLabel(parent) {}

void WaypointLabel::setCurrent(bool current)
{
    m_current = current;
    update();
}

void WaypointLabel::initCardStyle(CardStyle& card) const
{
    CardLabel::initCardStyle(card);
    if (m_current)
        card.outlineColour = card.palette.color(QPalette::Current, QPalette::Button);
}
