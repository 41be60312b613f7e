// One upload of a device's content to one S3 object, started when it is made: `progress` with
// the bytes sent and the total, then exactly one of `finished` (the object is stored) or
// `failed`. The device must stay valid and readable until then. A Qt child of its transfer
// executor.
#pragma once

#include "zelkor_aws/object_location.h"

#include <QObject>
#include <QString>

class QIODevice;

namespace ZelkorS3 {

class RequestExecutor;

class UploadHandle : public QObject
{
    Q_OBJECT
public:
    ~UploadHandle() override;

    virtual void start() = 0;
    // No more retries and no new requests; the data requests in flight are aborted. A request
    // whose answer decides what is left on the server (a multipart upload's initiation and its
    // completion) is let end, bounded by the stall time-out.
    virtual void cancel() = 0;

    // Why the upload failed, once `failed` came: the storage server's reason, a time-out or
    // "Cancelled".
    const QString& failureReason() const { return m_failureReason; }

signals:
    void progress(qint64 bytesTransferred, qint64 totalBytes);
    void finished();
    void failed();

protected:
    UploadHandle(const ObjectLocation& location, QIODevice* device,
                 RequestExecutor* requestExecutor, QObject* parent);

    ObjectLocation location() const { return {m_region, m_bucket, m_key}; }
    // The first reason given stays.
    void setFailureReason(const QString& reason)
    {
        if (m_failureReason.isEmpty())
            m_failureReason = reason;
    }
    // The reason for a key that no request target can name, or empty.
    QString unsendableKeyReason() const;

    QString m_region;
    QString m_bucket;
    QString m_key;
    QIODevice* m_device;
    RequestExecutor* m_requestExecutor;
    QString m_failureReason;
};

} // namespace ZelkorS3
