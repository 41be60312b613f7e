// Where views learn of IO-module instance status on the main thread: consumes the
// IoMStatusChangedEvent that the runtime posts to the application object and emits its changes.
// The runtime service owns it and watches the application's events with it while the runtime
// runs; IoM::getStatusOfInstances gives the values at any time.
#pragma once

#include "io_modules/io_m_status_changed_event.h"

#include <QCoreApplication>
#include <QObject>

class IoMStatusRelay : public QObject
{
    Q_OBJECT

public:
    explicit IoMStatusRelay(QObject* parent = nullptr);

    // True, after emitting, for an IoMStatusChangedEvent; false for any other event.
    bool relay(QEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Instance number -> key -> new value.
    void instanceStatusChanged(const IoMStatusChangedEvent::StatusMap& changes);
};

Q_DECLARE_METATYPE(IoMStatusChangedEvent::StatusMap)
