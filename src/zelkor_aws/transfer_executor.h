// Uploads devices to S3 objects: up to 5,242,880 bytes as one PutObject, more as a multipart
// upload. The handles are its Qt children.
#pragma once

#include "zelkor_aws/backoff_strategy.h"
#include "zelkor_aws/object_location.h"

#include <QObject>

#include <memory>

class QIODevice;
class QNetworkAccessManager;

namespace ZelkorAws {
class SigV4SignerFactory;
}

namespace ZelkorS3 {

class RequestExecutor;
class UploadHandle;

class TransferExecutor : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 singlePartLimit = 5 * 1024 * 1024;

    // Without a back-off strategy (the program's case) the S3 client's standard one.
    TransferExecutor(std::unique_ptr<ZelkorAws::SigV4SignerFactory> signerFactory,
                     QNetworkAccessManager* manager, QObject* parent = nullptr,
                     std::unique_ptr<BackoffStrategy> backoff = nullptr);
    ~TransferExecutor() override;

    // Started before it returns; the device must stay valid until the handle's final signal.
    UploadHandle* upload(const ObjectLocation& location, QIODevice* device);

    RequestExecutor* requestExecutor() const { return m_requestExecutor; }

private:
    RequestExecutor* m_requestExecutor;
};

} // namespace ZelkorS3
