#include "zelkor_aws/s3_request_executor.h"

#include "zelkor_aws/abort_multipart_upload_reply.h"
#include "zelkor_aws/backoff_strategy.h"
#include "zelkor_aws/complete_multipart_upload_reply.h"
#include "zelkor_aws/exponential_backoff_with_half_jitter.h"
#include "zelkor_aws/http_request_executor.h"
#include "zelkor_aws/initiate_multipart_upload_reply.h"
#include "zelkor_aws/put_object_reply.h"
#include "zelkor_aws/s3_http_request_signer_factory.h"
#include "zelkor_aws/sig_v4_signer_factory.h"
#include "zelkor_aws/upload_part_reply.h"
#include "zelkor_aws/uri_encode.h"

namespace ZelkorS3 {

RequestExecutor::RequestExecutor(std::unique_ptr<ZelkorAws::SigV4SignerFactory> signerFactory,
                                 QNetworkAccessManager* manager, QObject* parent,
                                 std::unique_ptr<BackoffStrategy> backoff)
    : QObject(parent), m_signerFactory(std::move(signerFactory)), m_retryStrategy(this),
      m_httpExecutor(new HttpRequestExecutor(
          manager,
          std::make_unique<S3HttpRequestSignerFactory>(m_signerFactory.get(), "eu-west-2", "s3"),
          &m_retryStrategy,
          backoff ? std::move(backoff)
                  : std::make_unique<ExponentialBackoffWithHalfJitter>(baseDelayMilliseconds,
                                                                       maxRetries),
          this))
{
    m_httpExecutor->setReplySizeLimit(replySizeLimit);
    m_httpExecutor->setStallTimeout(defaultStallTimeout);
}

RequestExecutor::~RequestExecutor()
{
    // The replies and the HTTP executor refer to the factory and the retry strategy.
    qDeleteAll(children());
}

QString RequestExecutor::endpointHost(const QString& region, const QString& bucket)
{
    return bucket + QStringLiteral(".s3-") + region + QStringLiteral(".amazonaws.com");
}

QUrl RequestExecutor::objectUrl(const QString& region, const QString& bucket, const QString& key)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(endpointHost(region, bucket), QUrl::DecodedMode);
    const QString path = QLatin1Char('/') + QString::fromLatin1(uriEncode(key, false));
    url.setPath(path, QUrl::StrictMode);
    if (wirePath(url) != path.toLatin1()) {
        // Empty, "." or ".." segments would be normalised away on the way out and the object
        // stored under another key: the key goes as one segment, its '/' encoded.
        url.setPath(QLatin1Char('/') + QString::fromLatin1(uriEncode(key, true)), QUrl::StrictMode);
    }
    return url;
}

bool RequestExecutor::canSendKey(const QString& key)
{
    // An empty key would go out as "/", a request on the bucket rather than on an object.
    if (key.isEmpty())
        return false;
    const QUrl url = objectUrl(QStringLiteral("eu-west-2"), QStringLiteral("bucket"), key);
    return QUrl::fromPercentEncoding(wirePath(url).mid(1)) == key;
}

PutObjectReply* RequestExecutor::putObject(const ObjectLocation& location, QIODevice* body)
{
    return new PutObjectReply(location, body, m_httpExecutor, this);
}

InitiateMultipartUploadReply*
RequestExecutor::initiateMultipartUpload(const ObjectLocation& location)
{
    return new InitiateMultipartUploadReply(location, m_httpExecutor, this);
}

UploadPartReply* RequestExecutor::uploadPart(const UploadPartRequest& request, QIODevice* body)
{
    return new UploadPartReply(request, body, m_httpExecutor, this);
}

CompleteMultipartUploadReply*
RequestExecutor::completeMultipartUpload(const CompleteMultipartUploadRequest& request)
{
    return new CompleteMultipartUploadReply(request, m_httpExecutor, this);
}

AbortMultipartUploadReply*
RequestExecutor::abortMultipartUpload(const AbortMultipartUploadRequest& request)
{
    return new AbortMultipartUploadReply(request, m_httpExecutor, this);
}

void RequestExecutor::setStallTimeout(int milliseconds)
{
    m_httpExecutor->setStallTimeout(milliseconds);
}

void RequestExecutor::setClockSkew(qint64 seconds)
{
    m_clockSkew = seconds;
    m_signerFactory->setClockSkew(seconds);
}

} // namespace ZelkorS3
