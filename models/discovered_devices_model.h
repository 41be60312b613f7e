// The one table of the controllers and remote devices that the controller connections found on
// the network or through the remote site, for the pages that assign, configure or download from
// hardware. It lists only the device types 7 and 111 to 115 and follows the node controller's
// discovery signals; the engine keeps it (member 52) for the application's life. Filter models
// over it narrow it for one page. Main thread only.
#pragma once

#include "model/node_info.h"
#include "model/node_key.h"

#include "zelkor_core/software_version.h"

#include <QAbstractTableModel>
#include <QNetworkAddressEntry>
#include <QUuid>

#include <cstdint>
#include <map>
#include <vector>

class CloudFacadeAccess;
class NodeControllerAccess;

class DiscoveredDevicesModel : public QAbstractTableModel
{
public:
    enum Roles {
        ReachableRole = 257,
        ConfiguredRole = 258,
        FirmwareInOrderRole = 259,
        SecurityInitialisedRole = 260,
        CloudStatusRole = 261
    };
    static constexpr int columns = 8;

    // The cloud facade may be null: sites are then named "Remote Site".
    DiscoveredDevicesModel(NodeControllerAccess& nodes, const CloudFacadeAccess* cloud);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The device types the model lists.
    static bool isListedType(std::uint8_t type);

    void onNodeFound(const NodeKey& key);
    void onNodeLost(const NodeKey& key);
    void onNodeConfigChanged(const NodeKey& key);

private:
    struct Record
    {
        NodeKey key;
        int variant = 0;
        unsigned dial = 0;
        QNetworkAddressEntry address;
        SoftwareVersion version;
        std::uint32_t flags = 0;
        unsigned patchCapacity = 0;
        QUuid projectUuid;
        QString projectName;
        Cloud::DeviceStatus cloudStatus;
        QString remoteSiteName;
        QString remoteName;
    };

    void refresh(Record& record) const;
    int rowOf(const NodeKey& key) const;
    QVariant displayData(const Record& record, int column) const;
    QVariant editData(const Record& record, int column) const;

    NodeControllerAccess& m_nodes;
    const CloudFacadeAccess* m_cloud;
    std::vector<Record> m_records;
};
