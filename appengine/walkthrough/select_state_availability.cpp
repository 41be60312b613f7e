#include "appengine/walkthrough/select_state_availability.h"

#include <QAbstractState>

SelectStateAvailability::SelectStateAvailability(QAbstractState* select, QObject* parent)
    : WalkthroughAvailability(parent), m_select(select)
{
    // activeChanged comes after the state's flag changed; entered comes before it, so an
    // answer given on entered would still say false.
    if (m_select) {
        connect(m_select.data(), &QAbstractState::activeChanged, this,
                &WalkthroughAvailability::emitAvailabilityChanged);
    }
}

SelectStateAvailability::~SelectStateAvailability() = default;

bool SelectStateAvailability::isAvailable() const
{
    return m_select && m_select->active();
}
