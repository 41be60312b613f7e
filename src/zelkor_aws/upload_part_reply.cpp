#include "zelkor_aws/upload_part_reply.h"

#include "zelkor_aws/http_reply.h"
#include "zelkor_aws/http_request_executor.h"
#include "zelkor_aws/s3_request_executor.h"
#include "zelkor_aws/uri_encode.h"

#include <QNetworkReply>

namespace ZelkorS3 {

UploadPartReply::UploadPartReply(const UploadPartRequest& request, QIODevice* body,
                                 HttpRequestExecutor* httpExecutor, QObject* parent)
    : QObject(parent), m_partNumber(request.partNumber), m_body(body), m_httpExecutor(httpExecutor)
{
    QUrl url = RequestExecutor::objectUrl(request.region, request.bucket, request.key);
    url.setQuery(QStringLiteral("partNumber=") + QString::number(request.partNumber) +
                     QStringLiteral("&uploadId=") +
                     QString::fromLatin1(uriEncode(request.uploadId, true)),
                 QUrl::StrictMode);
    m_request.setUrl(url);
    m_httpReply = m_httpExecutor->put(m_request, m_body);
    connect(m_httpReply, &HttpReply::uploadProgress, this, &UploadPartReply::progress);
    connect(m_httpReply, &HttpReply::finished, this, &UploadPartReply::onReplyFinished);
}

UploadPartReply::~UploadPartReply()
{
    delete m_httpReply.data();
}

void UploadPartReply::cancelRetries()
{
    if (m_httpReply)
        m_httpReply->cancelRetries();
}

void UploadPartReply::abort()
{
    if (m_httpReply)
        m_httpReply->abort();
}

void UploadPartReply::onReplyFinished(QNetworkReply* reply)
{
    if (m_httpReply)
        m_errorText = m_httpReply->errorText();
    const QByteArray tag = reply ? reply->rawHeader("ETag") : QByteArray();
    if (!reply || reply->error() != QNetworkReply::NoError || tag.size() > maxETagBytes) {
        if (m_errorText.isEmpty())
            m_errorText =
                tr("The storage server's answer to part %1 holds no usable ETag").arg(m_partNumber);
        emit error();
    } else {
        m_eTag = QString::fromUtf8(tag);
        emit finished();
    }
    if (m_httpReply)
        m_httpReply->deleteLater();
    m_httpReply = nullptr;
}

} // namespace ZelkorS3
