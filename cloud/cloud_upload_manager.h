// Sends project files to controllers reached through the remote site, one upload at a time in
// the order asked: each upload is checked (the controller is on the site, the user may add files
// to it), registered with the portal, stored through S3 at the bucket and path the portal named
// with every request signed by the portal, and then, unless skipped, transferred to the
// controller by the portal. Reports by `nodeUploadProgress`, `nodeUploadSucceeded` and
// `nodeUploadFailed` (3 failed, 5 cancelled). The connection and the node table must outlive it.
// Main thread only.
#pragma once

#include "appengine/cloud_upload_access.h"
#include "cloud/pending_upload.h"

#include <QNetworkAccessManager>
#include <QObject>

#include <deque>
#include <memory>

class CloudConnection;
class NodeController;

namespace ZelkorS3 {
class TransferExecutor;
}

class CloudUploadManager : public QObject, public CloudUploadAccess
{
    Q_OBJECT
public:
    static constexpr int failedResult = 3;
    static constexpr int cancelledResult = 5;

    CloudUploadManager(CloudConnection* connection, NodeController* nodeController,
                       QObject* parent = nullptr);
    // Releases every upload without a signal; their outstanding requests are aborted.
    ~CloudUploadManager() override;

    // True when queued (it may have started); false with the reason in errorText.
    bool upload(const QString& fileName, const NodeKey& node, QSharedPointer<QIODevice> data,
                bool skipTransfer, QString* errorText);
    // The running upload and every queued one end with 5 at once; a storage upload in flight is
    // aborted in the background, and `woundDown` follows once that has ended.
    void cancelAll() override;
    bool isIdle() const { return !m_current && m_queue.empty(); }
    bool isWindingDown() const override { return m_windingDown > 0; }

    bool queueUpload(const QString& fileName, const NodeKey& key,
                     const QSharedPointer<QIODevice>& file, bool uploadOnly,
                     QString& message) override;
    QObject* object() const override;

signals:
    void nodeUploadProgress(const NodeKey& key, int progress, int total);
    void nodeUploadSucceeded(const NodeKey& key);
    void nodeUploadFailed(const NodeKey& key, int result);
    // The storage uploads that a cancel left winding down have all ended.
    void woundDown();

private:
    void onUploadProgress(qint64 bytesTransferred, qint64 totalBytes);
    void onUploadFinished();
    void onUploadFailed();
    void nextUpload();
    void onRegistered(const std::vector<CloudConnection::FileUploadTarget>& targets,
                      const QString& error);
    void failCurrent();
    // The reason an upload failed reaches the log (the signals carry only the code).
    void logFailure(const QString& reason) const;

    std::unique_ptr<PendingUpload> m_current;
    std::deque<std::unique_ptr<PendingUpload>> m_queue;
    QNetworkAccessManager m_networkAccessManager;
    ZelkorS3::TransferExecutor* m_transferExecutor;
    CloudConnection* m_connection;
    NodeController* m_nodeController;
    int m_windingDown = 0;
};
