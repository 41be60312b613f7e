// PutObject: a PUT of the caller's device (valid until the reply ended) to the object.
#pragma once

#include "zelkor_aws/object_location.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

class HttpReply;
class HttpRequestExecutor;
class QIODevice;
class QNetworkReply;

namespace ZelkorS3 {

class PutObjectReply : public QObject
{
    Q_OBJECT
public:
    PutObjectReply(const ObjectLocation& location, QIODevice* body,
                   HttpRequestExecutor* httpExecutor, QObject* parent);
    ~PutObjectReply() override;

    void cancelRetries();
    // Ends the request at once; `error` follows from the event loop.
    void abort();
    // Why it failed, once `error` came.
    const QString& errorText() const { return m_errorText; }

signals:
    void progress(qint64 bytesTransferred, qint64 totalBytes);
    void finished();
    void error();

private:
    void onReplyFinished(QNetworkReply* reply);

    QNetworkRequest m_request;
    QIODevice* m_body;
    HttpRequestExecutor* m_httpExecutor;
    QPointer<HttpReply> m_httpReply;
    QString m_errorText;
};

} // namespace ZelkorS3
