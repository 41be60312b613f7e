// The list behind the network panel: row 0 the project's controller, then one row per remote
// device, each with the live state of its node on the network (found, online, hardware
// variant, serial number) from the controller connections. The engine's member 60: filled at
// activation, emptied at deactivation and fed the remote device changes; the controller and
// station changes, node discovery, space colours and order and the item under the mouse
// refresh one role over all rows.
#pragma once

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"

#include <QAbstractListModel>
#include <QMetaType>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class ItemUnderMouse;
class NodeControllerAccess;
class NodeKey;
class RemoteDevice;
class SpaceMetaData;
class TovikAppEngine;

class NetworkModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // A device-type code and a node's hardware variant byte, as registered value types (named
    // "HardwareType" and "HardwareVariant"); the controller's kind keeps its plain byte.
    enum class HardwareType : std::uint8_t {};
    enum class HardwareVariant : std::uint8_t {};

    enum Roles {
        ArrayIdRole = 257,
        ObjectIdRole = 258,
        StationIdRole = 259,
        NodeKeyRole = 260,
        HardwareVariantRole = 261,
        SerialNumberRole = 262,
        OnlineRole = 263,
        SpaceColourRole = 264,
        SpaceOrderRole = 265,
        HardwareTypeRole = 266,
        DeviceNumberRole = 267,
        UnderMouseRole = 268
    };

    static constexpr std::uint32_t noObject = 0xFFFFFFFFu;
    static constexpr int controllerArray = 19;
    static constexpr int remoteDeviceArray = 20;
    static constexpr std::uint8_t controllerDeviceType = 7;

    explicit NetworkModel(TovikAppEngine& engine, QObject* parent = nullptr);

    void reload();
    void clear();
    void onRemoteDeviceArrayChanged(const Archive::ArrayChange<RemoteDevice>& change);
    void addRemoteDevices(const std::vector<Archive::ConstObjectPtr<RemoteDevice>>& devices);
    void removeRemoteDevices(const std::vector<Archive::ConstObjectPtr<RemoteDevice>>& devices);

    void emitDisplayChanged();
    void emitSpaceColoursChanged();
    void emitOrderChanged();
    // One dataChanged over all rows with that single role; nothing without rows.
    void emitRoleChanged(int role);

    QModelIndex indexForObject(unsigned arrayId, unsigned objectId) const;
    std::optional<std::size_t> findRemoteDevice(unsigned id) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Entry
    {
        std::uint32_t deviceId;
        std::uint32_t stationId;
    };

    void connectEngine();
    QVariant controllerData(int role) const;
    QVariant deviceData(const Entry& entry, int role) const;
    QVariant variantOf(const NodeKey& key) const;
    QVariant onlineOf(const NodeKey& key, const QVariant& number) const;
    QVariant serialOf(const RemoteDevice& device) const;

    TovikAppEngine& m_engine;
    std::uint32_t m_controllerId = noObject;
    std::vector<Entry> m_devices;
    NodeControllerAccess* m_nodes = nullptr;
    SpaceMetaData* m_spaces = nullptr;
    ItemUnderMouse* m_hover = nullptr;
};

Q_DECLARE_METATYPE(NetworkModel::HardwareType)
Q_DECLARE_METATYPE(NetworkModel::HardwareVariant)
