// One part of a multipart upload: bytes sent, size, ETag, the buffer that holds its bytes while
// it uploads, and its running request.
#pragma once

#include <QBuffer>
#include <QString>

#include <memory>

namespace ZelkorS3 {

class UploadPartReply;

struct PartState
{
    static constexpr qint64 partSize = 5 * 1024 * 1024;

    qint64 bytesSent = 0;
    qint64 size = partSize;
    QString eTag;
    std::unique_ptr<QBuffer> buffer = std::make_unique<QBuffer>();
    UploadPartReply* reply = nullptr;
};

} // namespace ZelkorS3
