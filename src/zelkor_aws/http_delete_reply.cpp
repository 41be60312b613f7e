#include "zelkor_aws/http_delete_reply.h"

#include <QNetworkAccessManager>

HttpDeleteReply::HttpDeleteReply(const Setup& setup, QObject* parent) : HttpReply(setup, parent)
{
    trySend();
}

QNetworkReply* HttpDeleteReply::sendRequest()
{
    return manager()->deleteResource(signedRequest());
}
