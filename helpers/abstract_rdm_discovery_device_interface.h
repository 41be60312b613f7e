// What the RDM discovery helper needs of the network: one discovery run on its universe through
// the project's controller, the devices found and their start addresses. Main thread only.
#pragma once

#include "protocols/rdm_keys.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class NodeWatcher;
class ProgressHandler;
class RdmDeviceModel;

class AbstractRdmDiscoveryDeviceInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True when the controller followed changed.
    virtual bool setControllerSerial(const QString& serial) = 0;
    virtual NodeWatcher& nodeWatcher() = 0;
    virtual bool isAuthenticated() const = 0;
    virtual bool canDiscover() const = 0;
    virtual void discover(ProgressHandler& progress) = 0;
    virtual const std::vector<Rdm::DeviceInfo>& devices() const = 0;
    // A 0-based start address.
    virtual bool setStartAddress(const Rdm::DeviceId& uid, std::uint32_t address) = 0;
    virtual RdmDeviceModel* rdmDeviceModel() = 0;
    // The last run ended because the controller did not answer in time; false by default.
    virtual bool lastRunTimedOut() const { return false; }

signals:
    void canDiscoverChanged(bool canDiscover);
};
