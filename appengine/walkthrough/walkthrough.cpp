#include "appengine/walkthrough/walkthrough.h"

#include "appengine/walkthrough/walkthrough_sequence.h"

Walkthrough::Walkthrough(std::unique_ptr<WalkthroughAvailability> availability, QObject* parent)
    : QObject(parent), m_availability(std::move(availability))
{
    if (m_availability) {
        connect(m_availability.get(), &WalkthroughAvailability::availabilityChanged, this,
                &Walkthrough::availabilityChanged);
    }
}

Walkthrough::~Walkthrough() = default;

bool Walkthrough::isAvailable() const
{
    return !m_availability || m_availability->isAvailable();
}
