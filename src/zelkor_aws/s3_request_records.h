// The values of the multipart S3 requests, copied into their replies.
#pragma once

#include <QString>

#include <map>

namespace ZelkorS3 {

struct UploadPartRequest
{
    QString region;
    QString bucket;
    QString key;
    QString uploadId;
    qint64 partNumber = 0;
};

struct CompleteMultipartUploadRequest
{
    QString region;
    QString bucket;
    QString key;
    QString uploadId;
    // Part number to ETag, in ascending part number.
    std::map<qint64, QString> parts;
};

struct AbortMultipartUploadRequest
{
    QString region;
    QString bucket;
    QString key;
    QString uploadId;
};

} // namespace ZelkorS3
