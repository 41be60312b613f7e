// The RDM discovery helper's network side on one universe of the project's controller: the
// universe's RDM device list and a discovery run that share one communication object on the
// engine's node controller. Main thread only.
#pragma once

#include "helpers/abstract_rdm_discovery_device_interface.h"

#include "model/universe_address.h"

#include <memory>

class FixtureLibrary;
class NodeRdmUniverseComms;
class RdmDeviceDiscovery;
class TovikAppEngine;

class RdmDiscoveryDeviceInterface : public AbstractRdmDiscoveryDeviceInterface
{
    Q_OBJECT

public:
    RdmDiscoveryDeviceInterface(TovikAppEngine& engine, const UniverseAddress& address);
    ~RdmDiscoveryDeviceInterface() override;

    bool setControllerSerial(const QString& serial) override;
    NodeWatcher& nodeWatcher() override;
    bool isAuthenticated() const override;
    bool canDiscover() const override;
    // Runs until the discovery reports 100 percent or the progress is cancelled; ends at once
    // when the controller does not take the start.
    void discover(ProgressHandler& progress) override;
    const std::vector<Rdm::DeviceInfo>& devices() const override;
    bool setStartAddress(const Rdm::DeviceId& uid, std::uint32_t address) override;
    RdmDeviceModel* rdmDeviceModel() override { return m_deviceModel; }
    bool lastRunTimedOut() const override;

    RdmDeviceDiscovery* discovery() const { return m_discovery; }

private:
    const NodeWatcher& watcher() const;

    FixtureLibrary& m_library;
    RdmDeviceDiscovery* m_discovery;
    UniverseAddress m_address;
    RdmDeviceModel* m_deviceModel;
    // Followed only while no controller connections are installed (the inert communication).
    std::unique_ptr<NodeWatcher> m_fallbackWatcher;
};
