// Makes the portal-signed SigV4 signers of one remote-site connection, which must outlive it.
#pragma once

#include "zelkor_aws/sig_v4_signer_factory.h"

class CloudConnection;

class CloudSigV4SignerFactory : public ZelkorAws::SigV4SignerFactory
{
public:
    explicit CloudSigV4SignerFactory(CloudConnection* connection) : m_connection(connection) {}

    std::unique_ptr<ZelkorAws::SigV4Signer> createSigner(HttpVerb method, QNetworkRequest& request,
                                                         const QByteArray& region,
                                                         const QByteArray& service) override;

private:
    CloudConnection* m_connection;
};
