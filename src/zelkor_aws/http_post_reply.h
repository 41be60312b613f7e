// A POST of a body (may be null; it must stay valid until the reply finished) through the
// attempts of `HttpReply`; every attempt sends the body from its start.
#pragma once

#include "zelkor_aws/http_reply.h"

class QIODevice;

class HttpPostReply : public HttpReply
{
public:
    HttpPostReply(const Setup& setup, QIODevice* body, QObject* parent);

    HttpVerb verb() const override { return HttpVerb::Post; }

protected:
    QNetworkReply* sendRequest() override;

private:
    QIODevice* m_body;
};
