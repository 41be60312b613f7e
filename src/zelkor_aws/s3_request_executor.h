// The S3 client: the five operations of an upload against the bucket's virtual-hosted regional
// endpoint ("<bucket>.s3-<region>.amazonaws.com", HTTPS), each a reply object that starts at once
// and reports once. Requests are signed by the signer factory's SigV4 signers for the region
// "eu-west-2" and the service "s3", and retried with back-off (50 ms, 10 retries) on the S3 codes
// that ask for it. The clock skew learned from "RequestTimeTooSkewed" corrects later signing.
#pragma once

#include "zelkor_aws/backoff_strategy.h"
#include "zelkor_aws/object_location.h"
#include "zelkor_aws/s3_http_retry_strategy.h"
#include "zelkor_aws/s3_request_records.h"

#include <QObject>
#include <QUrl>

#include <memory>

class HttpRequestExecutor;
class QIODevice;
class QNetworkAccessManager;

namespace ZelkorAws {
class SigV4SignerFactory;
}

namespace ZelkorS3 {

class AbortMultipartUploadReply;
class CompleteMultipartUploadReply;
class InitiateMultipartUploadReply;
class PutObjectReply;
class UploadPartReply;

class RequestExecutor : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 baseDelayMilliseconds = 50;
    static constexpr int maxRetries = 10;
    // An answer body beyond this size fails its attempt instead of filling memory.
    static constexpr qint64 replySizeLimit = 1024 * 1024;
    // A request on which no byte moves either way for this long fails.
    static constexpr int defaultStallTimeout = 30000;

    // Without a back-off strategy (the program's case) the standard one; tests give their clock.
    RequestExecutor(std::unique_ptr<ZelkorAws::SigV4SignerFactory> signerFactory,
                    QNetworkAccessManager* manager, QObject* parent = nullptr,
                    std::unique_ptr<BackoffStrategy> backoff = nullptr);
    ~RequestExecutor() override;

    PutObjectReply* putObject(const ObjectLocation& location, QIODevice* body);
    InitiateMultipartUploadReply* initiateMultipartUpload(const ObjectLocation& location);
    UploadPartReply* uploadPart(const UploadPartRequest& request, QIODevice* body);
    CompleteMultipartUploadReply*
    completeMultipartUpload(const CompleteMultipartUploadRequest& request);
    AbortMultipartUploadReply* abortMultipartUpload(const AbortMultipartUploadRequest& request);

    // For the requests made afterwards; 0 or less: no limit.
    void setStallTimeout(int milliseconds);
    void setClockSkew(qint64 seconds);
    qint64 clockSkew() const { return m_clockSkew; }

    // https, the endpoint of the bucket in the region, "/" and the key encoded with its '/'
    // kept; with every '/' encoded when the key holds empty, "." or ".." segments, so that the
    // target on the wire names the key as given. Only the empty key and the keys "." and ".."
    // cannot be sent (`canSendKey`).
    static QUrl objectUrl(const QString& region, const QString& bucket, const QString& key);
    static bool canSendKey(const QString& key);
    // The endpoint's host name.
    static QString endpointHost(const QString& region, const QString& bucket);

private:
    std::unique_ptr<ZelkorAws::SigV4SignerFactory> m_signerFactory;
    S3HttpRetryStrategy m_retryStrategy;
    HttpRequestExecutor* m_httpExecutor;
    qint64 m_clockSkew = 0;
};

} // namespace ZelkorS3
