#include "zelkor_aws/http_post_reply.h"

#include <QIODevice>
#include <QNetworkAccessManager>

HttpPostReply::HttpPostReply(const Setup& setup, QIODevice* body, QObject* parent)
    : HttpReply(setup, parent), m_body(body)
{
    trySend();
}

QNetworkReply* HttpPostReply::sendRequest()
{
    if (!m_body)
        return manager()->post(signedRequest(), QByteArray());
    m_body->seek(0);
    return manager()->post(signedRequest(), m_body);
}
