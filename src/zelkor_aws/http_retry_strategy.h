// Whether a failed HTTP attempt is worth another one.
#pragma once

class QNetworkReply;

class HttpRetryStrategy
{
public:
    virtual ~HttpRetryStrategy();

    // May read (and so consume) the reply's body.
    virtual bool shouldRetry(QNetworkReply* reply) = 0;
};
