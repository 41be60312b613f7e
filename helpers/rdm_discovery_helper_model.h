// The state and the steps of one run of the RDM discovery helper: the discovery itself, the
// device kinds that need a type, the existing patch kept or discarded, clashes, auto-addressing,
// sending the new start addresses, the capacity check and the one command that patches the
// devices as fixtures. Main thread only.
#pragma once

#include "model/patch_record_container.h"
#include "model/universe_address.h"

#include "archive/const_object_ptr.h"

#include <QObject>
#include <QString>

#include <cstdint>

class Controller;
class NodeWatcher;
class ProgressHandler;
class QAction;
class RdmDeviceModel;
class RdmDiscoveryDeviceModel;
class RdmDiscoveryHelperInterface;
class RdmKeyMappingModel;
class TovikAppEngine;

class RdmDiscoveryHelperModel : public QObject
{
    Q_OBJECT

public:
    RdmDiscoveryHelperModel(TovikAppEngine& engine, const UniverseAddress& address,
                            RdmDiscoveryHelperInterface* interface);
    ~RdmDiscoveryHelperModel() override;

    QAction* discoverAction() const { return m_discoverAction; }
    const UniverseAddress& universeAddress() const { return m_address; }
    RdmDiscoveryDeviceModel* deviceModel() const { return m_deviceModel; }
    RdmKeyMappingModel* keyMapping() const { return m_keyMapping; }
    RdmDeviceModel* rdmDeviceModel() const;
    NodeWatcher& nodeWatcher() const;
    bool isAuthenticated() const;
    bool canDiscover() const;
    // The last discovery ended because the controller did not answer in time.
    bool discoveryTimedOut() const;
    // The project controller's patched-channel limit.
    std::uint32_t patchedChannelLimit() const;

    void setControllerSerial(const QString& serial);
    void discover(ProgressHandler& progress);
    void updateKeyMapping();
    bool hasUnknownTypes() const;
    void applyFixtureTypes();
    bool hasExistingPatch() const;
    void applyExistingPatch();
    bool hasClashes() const;
    bool hasPerfectClashes() const;
    void revertAddresses();
    bool needsAddressing() const;
    bool autoAddress();
    void readdressDevices(ProgressHandler& progress);
    bool hasCapacityForPatch() const;
    // Pushes the patch as one undo step; true, pushing nothing, without a device to patch.
    bool commit();
    void retranslate();

    const PatchRecordContainer& patchToRemove() const { return m_patchToRemove; }

    bool keepExistingPatch = false;
    bool keepPerfectClashes = false;

signals:
    void controllerChanged();

private:
    TovikAppEngine& m_engine;
    Archive::ConstObjectPtr<Controller> m_controller;
    UniverseAddress m_address;
    RdmDiscoveryHelperInterface* m_interface;
    RdmDiscoveryDeviceModel* m_deviceModel;
    RdmKeyMappingModel* m_keyMapping;
    PatchRecordContainer m_patchToRemove;
    QAction* m_discoverAction;
};
