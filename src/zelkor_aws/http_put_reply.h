// A PUT of a body (may be null; it must stay valid until the reply finished) through the
// attempts of `HttpReply`; every attempt sends the body from its start.
#pragma once

#include "zelkor_aws/http_reply.h"

class QIODevice;

class HttpPutReply : public HttpReply
{
public:
    HttpPutReply(const Setup& setup, QIODevice* body, QObject* parent);

    HttpVerb verb() const override { return HttpVerb::Put; }

protected:
    QNetworkReply* sendRequest() override;

private:
    QIODevice* m_body;
};
