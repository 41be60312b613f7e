// CreateMultipartUpload: a POST with the query "uploads"; the answer's "UploadId" (empty when
// the document has none) after success.
#pragma once

#include "zelkor_aws/object_location.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HttpReply;
class HttpRequestExecutor;
class QNetworkReply;

namespace ZelkorS3 {

class InitiateMultipartUploadReply : public QObject
{
    Q_OBJECT
public:
    InitiateMultipartUploadReply(const ObjectLocation& location, HttpRequestExecutor* httpExecutor,
                                 QObject* parent);
    ~InitiateMultipartUploadReply() override;

    void cancelRetries();
    // Ends the request at once; `error` follows from the event loop.
    void abort();
    // Why it failed, once `error` came.
    const QString& errorText() const { return m_errorText; }
    const std::optional<QString>& uploadId() const { return m_uploadId; }

    // The "UploadId" of an "InitiateMultipartUploadResult" document; empty without one.
    static QString readUploadId(const QByteArray& document);

signals:
    void finished();
    void error();

private:
    void onReplyFinished(QNetworkReply* reply);

    std::optional<QString> m_uploadId;
    QNetworkRequest m_request;
    HttpRequestExecutor* m_httpExecutor;
    QPointer<HttpReply> m_httpReply;
    QString m_errorText;
};

} // namespace ZelkorS3
