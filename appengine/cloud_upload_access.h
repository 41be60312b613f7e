// What the upload helper needs of the remote-site upload manager: queueing a project file for a
// controller reachable through the remote site. The manager's `object()` emits
// `nodeUploadProgress(NodeKey key, int progress, int total)`, `nodeUploadSucceeded(NodeKey key)`
// and `nodeUploadFailed(NodeKey key, int result)`. The remote-site subsystem implements it;
// CloudFacadeAccess::createUploadManager makes one.
#pragma once

#include <QSharedPointer>
#include <QString>

class NodeKey;
class QIODevice;
class QObject;

class CloudUploadAccess
{
public:
    virtual ~CloudUploadAccess();

    // Queues the file under the name for the node; uploadOnly keeps the controller from taking
    // the project at once. False with the reason in message when the site refuses ("Controller
    // is not present on Remote Site", "Insufficient permissions to upload project").
    virtual bool queueUpload(const QString& fileName, const NodeKey& key,
                             const QSharedPointer<QIODevice>& file, bool uploadOnly,
                             QString& message) = 0;
    // The object that emits the three signals; never null.
    virtual QObject* object() const = 0;
    // Ends the running and every queued upload with 5 at once. What the running one started on
    // the storage (an open multipart upload) is cleared in the background: meanwhile
    // `isWindingDown` holds, and `object()` emits `woundDown()` once it has ended.
    virtual void cancelAll() {}
    virtual bool isWindingDown() const { return false; }
};
