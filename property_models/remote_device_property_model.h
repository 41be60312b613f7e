// The property model behind the panel of the selected remote devices (I/O devices, DMX nodes,
// button panels and the devices of touch stations): their name, number and hold-last-look flag,
// and what the network knows of the physical devices behind them (online, addressed correctly,
// serial numbers, firmware, IP address, how many nodes matched). A device numbered above its
// type's wheel range is found by its serial number, any other by every node of its type that
// reports its number. It owns the device actions: change the physical device, reload its
// firmware, configure it (each a device wizard for one device), delete the selection; the
// engine's beacon action is handed out as action 1. Engine member 46 owns the one instance.
// Main thread only.
#pragma once

#include "property_models/remote_device_selection_summary.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "zelkor_core/containers/bitvector.h"

#include <array>
#include <memory>

class IdChangeSet;
class QAction;
class RemoteDevice;
class TovikAppEngine;

class RemoteDevicePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    enum Property {
        Name = 0,
        Number = 1,
        SingleDeviceDetails = 2,
        Type = 3,
        SerialNumber = 4,
        NodeKeyProperty = 5,
        MatchedNodeCount = 6,
        Online = 7,
        AddressedCorrectly = 8,
        Firmware = 9,
        IpAddress = 10,
        HoldLastLook = 11
    };
    enum Action {
        ChangeDevice = 0,
        Beacon = 1,
        ReloadFirmware = 2,
        ConfigureDevice = 3,
        Delete = 4,
        ActionCount = 5
    };

    explicit RemoteDevicePropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~RemoteDevicePropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;
    void setIcons();

    // The engine's hooks.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onRemoteDevicesChanged();
    void onStationsChanged();
    void onNodeEvent();
    void update();

    void updateActions();
    void updateChangeDeviceText();

    const RemoteDeviceSelectionSummary& summary() const { return m_summary; }

private:
    void createActions();
    void connectNodeSignals();
    void refresh(const bitvector& devices);
    void summarise(const RemoteDevice& device, RemoteDeviceSelectionSummary& summary) const;
    void emitChanges(const RemoteDeviceSelectionSummary& fresh);
    bool showsNetworkValues() const;
    // The Common type, or 255.
    std::uint8_t commonType() const;
    const bitvector& selectedDevices() const;
    std::uint32_t singleDevice() const;
    void runHelper(int kind);
    void deleteDevices();
    template <class Command> bool push(std::unique_ptr<Command> command);

    TovikAppEngine& m_engine;
    RemoteDeviceSelectionSummary m_summary;
    std::array<QAction*, ActionCount> m_actions{};
};
