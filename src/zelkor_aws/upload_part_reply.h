// UploadPart: a PUT of the caller's device (valid until the reply ended) with the query
// "partNumber" then "uploadId"; the answer's "ETag" (empty without one) after success.
#pragma once

#include "zelkor_aws/s3_request_records.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HttpReply;
class HttpRequestExecutor;
class QIODevice;
class QNetworkReply;

namespace ZelkorS3 {

class UploadPartReply : public QObject
{
    Q_OBJECT
public:
    // An "ETag" longer than this is no S3 entity tag: the part fails.
    static constexpr int maxETagBytes = 1024;

    UploadPartReply(const UploadPartRequest& request, QIODevice* body,
                    HttpRequestExecutor* httpExecutor, QObject* parent);
    ~UploadPartReply() override;

    void cancelRetries();
    // Ends the request at once; `error` follows from the event loop.
    void abort();
    // Why it failed, once `error` came.
    const QString& errorText() const { return m_errorText; }
    const std::optional<QString>& eTag() const { return m_eTag; }
    qint64 partNumber() const { return m_partNumber; }

signals:
    void progress(qint64 bytesTransferred, qint64 totalBytes);
    void finished();
    void error();

private:
    void onReplyFinished(QNetworkReply* reply);

    std::optional<QString> m_eTag;
    qint64 m_partNumber;
    QNetworkRequest m_request;
    QIODevice* m_body;
    HttpRequestExecutor* m_httpExecutor;
    QPointer<HttpReply> m_httpReply;
    QString m_errorText;
};

} // namespace ZelkorS3
