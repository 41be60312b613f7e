// Retries the S3 answers that ask for it: "ServiceUnavailable", "SlowDown" and
// "RequestTimeTooSkewed"; the last sets its executor's clock skew from the answer's "Date".
#pragma once

#include "zelkor_aws/http_retry_strategy.h"

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

namespace ZelkorS3 {

class RequestExecutor;

class S3HttpRetryStrategy : public HttpRetryStrategy
{
public:
    explicit S3HttpRetryStrategy(RequestExecutor* executor) : m_executor(executor) {}

    bool shouldRetry(QNetworkReply* reply) override;

    // Seconds from now to the HTTP date (RFC 2822, "GMT" counting as UTC); 0 when it cannot be
    // read.
    static qint64 skewOf(const QByteArray& date, const QDateTime& nowUtc);

private:
    RequestExecutor* m_executor;
};

} // namespace ZelkorS3
