// AbortMultipartUpload: a DELETE with the query "uploadId".
#pragma once

#include "zelkor_aws/s3_request_records.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

class HttpReply;
class HttpRequestExecutor;
class QNetworkReply;

namespace ZelkorS3 {

class AbortMultipartUploadReply : public QObject
{
    Q_OBJECT
public:
    AbortMultipartUploadReply(const AbortMultipartUploadRequest& request,
                              HttpRequestExecutor* httpExecutor, QObject* parent);
    ~AbortMultipartUploadReply() override;

    void cancelRetries();
    // Ends the request at once; `error` follows from the event loop.
    void abort();
    // Why it failed, once `error` came.
    const QString& errorText() const { return m_errorText; }

signals:
    void finished();
    void error();

private:
    void onReplyFinished(QNetworkReply* reply);

    QNetworkRequest m_request;
    HttpRequestExecutor* m_httpExecutor;
    QPointer<HttpReply> m_httpReply;
    QString m_errorText;
};

} // namespace ZelkorS3
