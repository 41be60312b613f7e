// The fields of an S3 error document ("Error" with "Code", "Message", "Resource" and
// "RequestId"); all empty for a body that is empty, not XML or not an error document.
#pragma once

#include <QByteArray>

namespace ZelkorS3 {

struct S3Error
{
    QByteArray code;
    QByteArray message;
    QByteArray resource;
    QByteArray requestId;
};

S3Error parseError(const QByteArray& body);

} // namespace ZelkorS3
