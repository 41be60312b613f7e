#include "zelkor_aws/transfer_executor.h"

#include "zelkor_aws/backoff_strategy.h"
#include "zelkor_aws/multipart_upload_handle.h"
#include "zelkor_aws/s3_request_executor.h"
#include "zelkor_aws/sig_v4_signer_factory.h"
#include "zelkor_aws/single_part_upload_handle.h"

#include <QIODevice>

namespace ZelkorS3 {

TransferExecutor::TransferExecutor(std::unique_ptr<ZelkorAws::SigV4SignerFactory> signerFactory,
                                   QNetworkAccessManager* manager, QObject* parent,
                                   std::unique_ptr<BackoffStrategy> backoff)
    : QObject(parent), m_requestExecutor(new RequestExecutor(std::move(signerFactory), manager,
                                                             this, std::move(backoff)))
{
}

TransferExecutor::~TransferExecutor()
{
    // The handles refer to the request executor.
    for (UploadHandle* handle : findChildren<UploadHandle*>(QString(), Qt::FindDirectChildrenOnly))
        delete handle;
}

UploadHandle* TransferExecutor::upload(const ObjectLocation& location, QIODevice* device)
{
    device->seek(0);
    const qint64 size = device->size();
    if (size <= singlePartLimit)
        return new SinglePartUploadHandle(location, device, m_requestExecutor, this);
    return new MultipartUploadHandle(location, device, m_requestExecutor, this);
}

} // namespace ZelkorS3
