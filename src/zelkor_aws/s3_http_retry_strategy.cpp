#include "zelkor_aws/s3_http_retry_strategy.h"

#include "zelkor_aws/s3_error.h"
#include "zelkor_aws/s3_request_executor.h"

#include <QNetworkReply>

namespace ZelkorS3 {

namespace {

// An error document is small; what lies beyond is not read into memory.
constexpr qint64 errorBodyLimit = 1024 * 1024;

} // namespace

qint64 S3HttpRetryStrategy::skewOf(const QByteArray& date, const QDateTime& nowUtc)
{
    const int zero = date.indexOf('\0');
    QString text = QString::fromLatin1(zero >= 0 ? date.left(zero) : date).trimmed();
    if (text.endsWith(QLatin1String(" GMT")) || text.endsWith(QLatin1String(" UTC")))
        text = text.left(text.size() - 3) + QLatin1String("+0000");
    const QDateTime server = QDateTime::fromString(text, Qt::RFC2822Date);
    if (!server.isValid())
        return 0;
    return nowUtc.secsTo(server);
}

bool S3HttpRetryStrategy::shouldRetry(QNetworkReply* reply)
{
    if (reply->error() == QNetworkReply::NoError)
        return false;
    const S3Error error = parseError(reply->read(errorBodyLimit));
    if (error.code == "ServiceUnavailable" || error.code == "SlowDown")
        return true;
    if (error.code == "RequestTimeTooSkewed") {
        m_executor->setClockSkew(skewOf(reply->rawHeader("Date"), QDateTime::currentDateTimeUtc()));
        return true;
    }
    return false;
}

} // namespace ZelkorS3
