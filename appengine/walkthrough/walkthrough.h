// One guided walkthrough as the walkthrough library lists it: a fixed id, a translated title,
// an availability that says whether it can start now (none means always), and the sequence it
// runs. The walkthrough relays its availability's changes as its own signal.
#pragma once

#include "appengine/walkthrough/walkthrough_availability.h"

#include <QObject>
#include <QString>
#include <QUuid>

#include <memory>

class WalkthroughSequence;

class Walkthrough : public QObject
{
    Q_OBJECT

public:
    // Takes the availability over; null means always available.
    explicit Walkthrough(std::unique_ptr<WalkthroughAvailability> availability,
                         QObject* parent = nullptr);
    ~Walkthrough() override;

    virtual const QUuid& id() const = 0;
    virtual QString title() const = 0;
    // A new sequence, or null while the walkthrough is not available (or has no steps).
    virtual std::unique_ptr<WalkthroughSequence> createSequence() = 0;

    WalkthroughAvailability* availability() const { return m_availability.get(); }
    // True without an availability.
    bool isAvailable() const;

signals:
    void availabilityChanged(bool available);

private:
    std::unique_ptr<WalkthroughAvailability> m_availability;
};
