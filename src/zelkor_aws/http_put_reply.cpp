#include "zelkor_aws/http_put_reply.h"

#include <QBuffer>
#include <QIODevice>
#include <QNetworkAccessManager>

HttpPutReply::HttpPutReply(const Setup& setup, QIODevice* body, QObject* parent)
    : HttpReply(setup, parent), m_body(body)
{
    trySend();
}

QNetworkReply* HttpPutReply::sendRequest()
{
    if (!m_body)
        return manager()->put(signedRequest(), QByteArray());
    // A buffer's bytes go as a shared copy: an attempt that is aborted may still read them after
    // their owner let go of the buffer.
    if (auto* buffer = qobject_cast<QBuffer*>(m_body))
        return manager()->put(signedRequest(), buffer->data());
    m_body->seek(0);
    return manager()->put(signedRequest(), m_body);
}
