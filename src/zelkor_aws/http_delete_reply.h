// A DELETE through the attempts of `HttpReply`.
#pragma once

#include "zelkor_aws/http_reply.h"

class HttpDeleteReply : public HttpReply
{
public:
    HttpDeleteReply(const Setup& setup, QObject* parent);

    HttpVerb verb() const override { return HttpVerb::Delete; }

protected:
    QNetworkReply* sendRequest() override;
};
