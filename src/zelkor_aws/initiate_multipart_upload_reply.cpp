#include "zelkor_aws/initiate_multipart_upload_reply.h"

#include "zelkor_aws/http_reply.h"
#include "zelkor_aws/http_request_executor.h"
#include "zelkor_aws/s3_request_executor.h"

#include <QNetworkReply>
#include <QXmlStreamReader>

namespace ZelkorS3 {

InitiateMultipartUploadReply::InitiateMultipartUploadReply(const ObjectLocation& location,
                                                           HttpRequestExecutor* httpExecutor,
                                                           QObject* parent)
    : QObject(parent), m_httpExecutor(httpExecutor)
{
    QUrl url = RequestExecutor::objectUrl(location.region, location.bucket, location.key);
    url.setQuery(QStringLiteral("uploads"), QUrl::StrictMode);
    m_request.setUrl(url);
    // The stored object's type, which a PutObject without one gets too; Qt's HTTP layer would
    // give the empty POST a form type otherwise.
    m_request.setHeader(QNetworkRequest::ContentTypeHeader,
                        QByteArrayLiteral("binary/octet-stream"));
    m_httpReply = m_httpExecutor->post(m_request, nullptr);
    connect(m_httpReply, &HttpReply::finished, this,
            &InitiateMultipartUploadReply::onReplyFinished);
}

InitiateMultipartUploadReply::~InitiateMultipartUploadReply()
{
    delete m_httpReply.data();
}

void InitiateMultipartUploadReply::cancelRetries()
{
    if (m_httpReply)
        m_httpReply->cancelRetries();
}

void InitiateMultipartUploadReply::abort()
{
    if (m_httpReply)
        m_httpReply->abort();
}

QString InitiateMultipartUploadReply::readUploadId(const QByteArray& document)
{
    QString uploadId;
    QXmlStreamReader reader(document);
    if (!reader.readNextStartElement() ||
        reader.name() != QLatin1String("InitiateMultipartUploadResult"))
        return uploadId;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("UploadId"))
            uploadId = reader.readElementText(QXmlStreamReader::SkipChildElements);
        else
            reader.skipCurrentElement();
    }
    // A cut-off or malformed document names no upload.
    if (reader.hasError())
        uploadId.clear();
    return uploadId;
}

void InitiateMultipartUploadReply::onReplyFinished(QNetworkReply* reply)
{
    if (m_httpReply)
        m_errorText = m_httpReply->errorText();
    if (!reply || reply->error() != QNetworkReply::NoError) {
        emit error();
    } else {
        m_uploadId = readUploadId(reply->read(RequestExecutor::replySizeLimit));
        emit finished();
    }
    if (m_httpReply)
        m_httpReply->deleteLater();
    m_httpReply = nullptr;
}

} // namespace ZelkorS3
