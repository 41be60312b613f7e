#include "zelkor_aws/http_get_reply.h"

#include <QNetworkAccessManager>

HttpGetReply::HttpGetReply(const Setup& setup, QObject* parent) : HttpReply(setup, parent)
{
    trySend();
}

QNetworkReply* HttpGetReply::sendRequest()
{
    return manager()->get(signedRequest());
}
