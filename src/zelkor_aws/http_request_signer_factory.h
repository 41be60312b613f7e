// Makes the signer of one attempt of an HTTP request; the signer works on the given request.
#pragma once

#include "zelkor_aws/http_verb.h"

#include <memory>

class HttpRequestSigner;
class QNetworkRequest;

class HttpRequestSignerFactory
{
public:
    virtual ~HttpRequestSignerFactory();

    virtual std::unique_ptr<HttpRequestSigner> createSigner(HttpVerb verb,
                                                            QNetworkRequest& request) = 0;
};
