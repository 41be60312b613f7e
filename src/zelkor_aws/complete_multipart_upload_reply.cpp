#include "zelkor_aws/complete_multipart_upload_reply.h"

#include "zelkor_aws/http_reply.h"
#include "zelkor_aws/http_request_executor.h"
#include "zelkor_aws/s3_error.h"
#include "zelkor_aws/s3_request_executor.h"
#include "zelkor_aws/uri_encode.h"

#include <QNetworkReply>
#include <QXmlStreamReader>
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

bool CompleteMultipartUploadReply::isCompletion(const QByteArray& document, QString* reason)
{
    // S3 may answer 200 and then report a failure in the body; an empty body is taken as the
    // success it was announced as.
    if (document.trimmed().isEmpty())
        return true;
    const S3Error failure = parseError(document);
    if (!failure.code.isEmpty()) {
        *reason = tr("The storage server refused to complete the upload: %1 %2")
                      .arg(QString::fromUtf8(failure.code), QString::fromUtf8(failure.message));
        return false;
    }
    // The result's element is named differently by different servers; a whole document is
    // what counts.
    QXmlStreamReader reader(document);
    QString root;
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && root.isEmpty())
            root = reader.name().toString();
    }
    if (!root.isEmpty() && root != QLatin1String("Error") && !reader.hasError())
        return true;
    *reason = tr("The storage server's answer to the completion is not readable");
    return false;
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

void CompleteMultipartUploadReply::abort()
{
    if (m_httpReply)
        m_httpReply->abort();
}

void CompleteMultipartUploadReply::onReplyFinished(QNetworkReply* reply)
{
    if (m_httpReply)
        m_errorText = m_httpReply->errorText();
    if (!reply || reply->error() != QNetworkReply::NoError) {
        emit error();
    } else if (!isCompletion(reply->read(RequestExecutor::replySizeLimit), &m_errorText)) {
        emit error();
    } else {
        emit finished();
    }
    if (m_httpReply)
        m_httpReply->deleteLater();
    m_httpReply = nullptr;
}

} // namespace ZelkorS3
