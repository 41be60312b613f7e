#include "zelkor_aws/upload_handle.h"

namespace ZelkorS3 {

UploadHandle::UploadHandle(const ObjectLocation& location, QIODevice* device,
                           RequestExecutor* requestExecutor, QObject* parent)
    : QObject(parent), m_region(location.region), m_bucket(location.bucket), m_key(location.key),
      m_device(device), m_requestExecutor(requestExecutor)
{
}

UploadHandle::~UploadHandle() = default;

} // namespace ZelkorS3
