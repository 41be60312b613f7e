// The HTTP layer's signer factory for S3: SigV4 signers of the given factory for one fixed
// signing region and service.
#pragma once

#include "zelkor_aws/http_request_signer_factory.h"

#include <QByteArray>

namespace ZelkorAws {
class SigV4SignerFactory;
}

namespace ZelkorS3 {

class S3HttpRequestSignerFactory : public HttpRequestSignerFactory
{
public:
    S3HttpRequestSignerFactory(ZelkorAws::SigV4SignerFactory* sigV4Factory,
                               const QByteArray& region, const QByteArray& service)
        : m_sigV4Factory(sigV4Factory), m_region(region), m_service(service)
    {
    }

    std::unique_ptr<HttpRequestSigner> createSigner(HttpVerb verb,
                                                    QNetworkRequest& request) override;

private:
    ZelkorAws::SigV4SignerFactory* m_sigV4Factory;
    QByteArray m_region;
    QByteArray m_service;
};

} // namespace ZelkorS3
