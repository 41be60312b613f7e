#include "zelkor_aws/abort_multipart_upload_reply.h"

#include "zelkor_aws/http_reply.h"
#include "zelkor_aws/http_request_executor.h"
#include "zelkor_aws/s3_request_executor.h"
#include "zelkor_aws/uri_encode.h"

#include <QNetworkReply>

namespace ZelkorS3 {

AbortMultipartUploadReply::AbortMultipartUploadReply(const AbortMultipartUploadRequest& request,
                                                     HttpRequestExecutor* httpExecutor,
                                                     QObject* parent)
    : QObject(parent), m_httpExecutor(httpExecutor)
{
    QUrl url = RequestExecutor::objectUrl(request.region, request.bucket, request.key);
    url.setQuery(QStringLiteral("uploadId=") +
                     QString::fromLatin1(uriEncode(request.uploadId, true)),
                 QUrl::StrictMode);
    m_request.setUrl(url);
    m_httpReply = m_httpExecutor->deleteResource(m_request);
    connect(m_httpReply, &HttpReply::finished, this, &AbortMultipartUploadReply::onReplyFinished);
}

AbortMultipartUploadReply::~AbortMultipartUploadReply()
{
    delete m_httpReply.data();
}

void AbortMultipartUploadReply::cancelRetries()
{
    if (m_httpReply)
        m_httpReply->cancelRetries();
}

void AbortMultipartUploadReply::abort()
{
    if (m_httpReply)
        m_httpReply->abort();
}

void AbortMultipartUploadReply::onReplyFinished(QNetworkReply* reply)
{
    if (m_httpReply)
        m_errorText = m_httpReply->errorText();
    if (!reply || reply->error() != QNetworkReply::NoError)
        emit error();
    else
        emit finished();
    if (m_httpReply)
        m_httpReply->deleteLater();
    m_httpReply = nullptr;
}

} // namespace ZelkorS3
