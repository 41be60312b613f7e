// CompleteMultipartUpload: a POST with the query "uploadId" of the part list document
// ("text/xml", one line, no declaration) held in the reply's own buffer.
#pragma once

#include "zelkor_aws/s3_request_records.h"

#include <QBuffer>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>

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

    static QByteArray partListDocument(const std::map<qint64, QString>& parts);

signals:
    void finished();
    void error();

private:
    void onReplyFinished(QNetworkReply* reply);

    QNetworkRequest m_request;
    QBuffer m_body;
    HttpRequestExecutor* m_httpExecutor;
    QPointer<HttpReply> m_httpReply;
};

} // namespace ZelkorS3
