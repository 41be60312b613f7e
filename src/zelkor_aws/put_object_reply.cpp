#include "zelkor_aws/put_object_reply.h"

#include "zelkor_aws/http_reply.h"
#include "zelkor_aws/http_request_executor.h"
#include "zelkor_aws/s3_request_executor.h"

#include <QNetworkReply>

namespace ZelkorS3 {

PutObjectReply::PutObjectReply(const ObjectLocation& location, QIODevice* body,
                               HttpRequestExecutor* httpExecutor, QObject* parent)
    : QObject(parent),
      m_request(RequestExecutor::objectUrl(location.region, location.bucket, location.key)),
      m_body(body), m_httpExecutor(httpExecutor)
{
    m_httpReply = m_httpExecutor->put(m_request, m_body);
    connect(m_httpReply, &HttpReply::uploadProgress, this, &PutObjectReply::progress);
    connect(m_httpReply, &HttpReply::finished, this, &PutObjectReply::onReplyFinished);
}

PutObjectReply::~PutObjectReply()
{
    delete m_httpReply.data();
}

void PutObjectReply::cancelRetries()
{
    if (m_httpReply)
        m_httpReply->cancelRetries();
}

void PutObjectReply::abort()
{
    if (m_httpReply)
        m_httpReply->abort();
}

void PutObjectReply::onReplyFinished(QNetworkReply* reply)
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
