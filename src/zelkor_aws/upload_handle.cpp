#include "zelkor_aws/upload_handle.h"

#include "zelkor_aws/s3_request_executor.h"

namespace ZelkorS3 {

UploadHandle::UploadHandle(const ObjectLocation& location, QIODevice* device,
                           RequestExecutor* requestExecutor, QObject* parent)
    : QObject(parent), m_region(location.region), m_bucket(location.bucket), m_key(location.key),
      m_device(device), m_requestExecutor(requestExecutor)
{
}

UploadHandle::~UploadHandle() = default;

QString UploadHandle::unsendableKeyReason() const
{
    if (RequestExecutor::canSendKey(m_key))
        return QString();
    if (m_key.isEmpty())
        return tr("An empty storage key cannot be sent: it names the bucket, not an object");
    return tr("The storage key \"%1\" cannot be sent").arg(m_key);
}

} // namespace ZelkorS3
