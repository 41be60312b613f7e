// A GET through the attempts of `HttpReply`.
#pragma once

#include "zelkor_aws/http_reply.h"

class HttpGetReply : public HttpReply
{
public:
    HttpGetReply(const Setup& setup, QObject* parent);

    HttpVerb verb() const override { return HttpVerb::Get; }

protected:
    QNetworkReply* sendRequest() override;
};
