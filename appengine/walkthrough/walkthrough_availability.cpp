#include "appengine/walkthrough/walkthrough_availability.h"

WalkthroughAvailability::WalkthroughAvailability(QObject* parent) : QObject(parent) {}

WalkthroughAvailability::~WalkthroughAvailability() = default;

void WalkthroughAvailability::emitAvailabilityChanged()
{
    emit availabilityChanged(isAvailable());
}
