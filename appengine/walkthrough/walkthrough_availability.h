// Whether a walkthrough can start in the current situation. Each kind watches what it depends
// on (states of the mode machine, arrays of the open project) and calls emitAvailabilityChanged
// whenever the answer may have changed.
#pragma once

#include <QObject>

class WalkthroughAvailability : public QObject
{
    Q_OBJECT

public:
    explicit WalkthroughAvailability(QObject* parent = nullptr);
    ~WalkthroughAvailability() override;

    virtual bool isAvailable() const = 0;

    // Emits availabilityChanged with the current answer.
    void emitAvailabilityChanged();

signals:
    void availabilityChanged(bool available);
};
