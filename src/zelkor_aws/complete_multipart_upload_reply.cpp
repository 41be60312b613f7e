#include "zelkor_aws/complete_multipart_upload_reply.h"

#include "zelkor_aws/http_reply.h"
#include "zelkor_aws/http_request_executor.h"
#include "zelkor_aws/s3_request_executor.h"
#include "zelkor_aws/uri_encode.h"

#include <QNetworkReply>
#include <QXmlStreamWriter>

namespace ZelkorS3 {

QByteArray CompleteMultipartUploadReply::partListDocument(const std::map<qint64, QString>& parts)
{
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.setAutoFormatting(false);
    writer.writeStartElement(QStringLiteral("CompleteMultipartUpload"));
    for (const auto& part : parts) {
        writer.writeStartElement(QStringLiteral("Part"));
        writer.writeTextElement(QStringLiteral("PartNumber"), QString::number(part.first));
        writer.writeTextElement(QStringLiteral("ETag"), part.second);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return document;
}

CompleteMultipartUploadReply::CompleteMultipartUploadReply(
    const CompleteMultipartUploadRequest& request, HttpRequestExecutor* httpExecutor,
    QObject* parent)
    : QObject(parent), m_httpExecutor(httpExecutor)
{
    QUrl url = RequestExecutor::objectUrl(request.region, request.bucket, request.key);
    url.setQuery(QStringLiteral("uploadId=") +
                     QString::fromLatin1(uriEncode(request.uploadId, true)),
                 QUrl::StrictMode);
    m_request.setUrl(url);
    m_request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
    m_body.setData(partListDocument(request.parts));
    m_body.open(QIODevice::ReadOnly);
    m_httpReply = m_httpExecutor->post(m_request, &m_body);
    connect(m_httpReply, &HttpReply::finished, this,
            &CompleteMultipartUploadReply::onReplyFinished);
}

CompleteMultipartUploadReply::~CompleteMultipartUploadReply()
{
    delete m_httpReply.data();
}

void CompleteMultipartUploadReply::cancelRetries()
{
    if (m_httpReply)
        m_httpReply->cancelRetries();
}

void CompleteMultipartUploadReply::onReplyFinished(QNetworkReply* reply)
{
    if (!reply || reply->error() != QNetworkReply::NoError)
        emit error();
    else
        emit finished();
    if (m_httpReply)
        m_httpReply->deleteLater();
    m_httpReply = nullptr;
}

} // namespace ZelkorS3
