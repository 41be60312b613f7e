// Makes the controllers of the chosen remote site known as network nodes. While the connection
// is on a site it polls the site's device list every 60 s (and whenever the node table asks),
// reads each known device's reported details, enters the device in the node table and then reads
// the user's file permissions on those devices and hands them on too. It has no signals: what it
// finds reaches the application through the node table's own. The remote-site facade owns one for
// its connection; both the connection and the node table must outlive it. Main thread only.
#pragma once

#include "cloud/cloud_node_record.h"
#include "model/cloud_connection.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <vector>

class NodeController;

class CloudDeviceDiscovery : public QObject
{
public:
    static constexpr int pollMilliseconds = 60000;
    // A poll takes at most so many devices of a site, as many as the node table keeps nodes.
    static const std::size_t deviceLimit;

    CloudDeviceDiscovery(CloudConnection* connection, NodeController* nodeController,
                         QObject* parent = nullptr);
    // Removes the site's nodes from the node table; nothing of a running poll arrives later.
    ~CloudDeviceDiscovery() override;

    // One poll at once; also the timer's slot.
    void poll();
    void onConnectedToSiteChanged(bool connected);
    // Polls only while the connection has a user and a site.
    void onRequestCloudPoll();
    // The device list of a poll: details for every device of a known type with a serial number.
    void parseCloudDevices(const std::vector<Cloud::Device>& devices, const QString& message);

    // The site being polled; empty while stopped.
    const QString& siteId() const { return m_siteId; }
    bool isStarted() const { return m_timer.isActive(); }

private:
    struct Poll;

    void onDetails(const std::shared_ptr<Poll>& poll, const Cloud::Device& device,
                   const Cloud::DeviceDetails& details, const QString& message);
    void onPermissions(const std::shared_ptr<Poll>& poll,
                       const CloudConnection::PermissionMap& permissions, const QString& message);
    void releasePermissions();
    void stop();

    CloudConnection* m_connection;
    NodeController* m_nodeController;
    QString m_siteId;
    QTimer m_timer;
    CloudConnection::PromisePtr<std::vector<Cloud::Device>> m_pendingDevices;
    CloudConnection::PromisePtr<CloudConnection::PermissionMap> m_pendingPermissions;
};
