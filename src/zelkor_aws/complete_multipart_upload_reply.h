// CompleteMultipartUpload: a POST with the query "uploadId" of the part list document
// ("text/xml", one line, no declaration) held in the reply's own buffer.
#pragma once

#include "zelkor_aws/s3_request_records.h"

#include <QBuffer>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>

class HttpReply;
class HttpRequestExecutor;
class QNetworkReply;

namespace ZelkorS3 {

class CompleteMultipartUploadReply : public QObject
{
    Q_OBJECT
public:
    CompleteMultipartUploadReply(const CompleteMultipartUploadRequest& request,
                                 HttpRequestExecutor* httpExecutor, QObject* parent);
    ~CompleteMultipartUploadReply() override;

    void cancelRetries();
    // Ends the request at once; `error` follows from the event loop.
    void abort();
    // Why it failed, once `error` came.
    const QString& errorText() const { return m_errorText; }

    static QByteArray partListDocument(const std::map<qint64, QString>& parts);
    // Whether a 200 answer's body reports the object stored: empty or a whole XML document
    // other than an S3 error; otherwise false with the reason.
    static bool isCompletion(const QByteArray& document, QString* reason);

signals:
    void finished();
    void error();

private:
    void onReplyFinished(QNetworkReply* reply);

    QNetworkRequest m_request;
    QBuffer m_body;
    HttpRequestExecutor* m_httpExecutor;
    QPointer<HttpReply> m_httpReply;
    QString m_errorText;
};

} // namespace ZelkorS3
