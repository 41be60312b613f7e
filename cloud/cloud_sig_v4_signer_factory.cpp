#include "cloud/cloud_sig_v4_signer_factory.h"

#include "cloud/cloud_sig_v4_signer.h"

std::unique_ptr<ZelkorAws::SigV4Signer>
CloudSigV4SignerFactory::createSigner(HttpVerb method, QNetworkRequest& request,
                                      const QByteArray& region, const QByteArray& service)
{
    return std::make_unique<CloudSigV4Signer>(method, &request, m_connection, region, service,
                                              clockSkew());
}
