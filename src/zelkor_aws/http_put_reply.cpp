#include "zelkor_aws/http_put_reply.h"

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
    m_body->seek(0);
    return manager()->put(signedRequest(), m_body);
}
