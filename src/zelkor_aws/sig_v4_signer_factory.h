// Makes the SigV4 signer of each request attempt and carries the clock skew (server time minus
// local time, in seconds) that corrects the signing time of the signers made afterwards.
#pragma once

#include "zelkor_aws/http_verb.h"

#include <QByteArray>
#include <QtGlobal>

#include <memory>

class QNetworkRequest;

namespace ZelkorAws {

class SigV4Signer;

class SigV4SignerFactory
{
public:
    virtual ~SigV4SignerFactory();

    // A new signer working on the request, with the skew of this moment.
    virtual std::unique_ptr<SigV4Signer> createSigner(HttpVerb method, QNetworkRequest& request,
                                                      const QByteArray& region,
                                                      const QByteArray& service) = 0;

    void setClockSkew(qint64 seconds) { m_clockSkew = seconds; }
    qint64 clockSkew() const { return m_clockSkew; }

private:
    qint64 m_clockSkew = 0;
};

} // namespace ZelkorAws
