#include "zelkor_aws/s3_http_request_signer_factory.h"

#include "zelkor_aws/s3_http_request_signer.h"
#include "zelkor_aws/sig_v4_signer.h"
#include "zelkor_aws/sig_v4_signer_factory.h"

namespace ZelkorS3 {

std::unique_ptr<HttpRequestSigner>
S3HttpRequestSignerFactory::createSigner(HttpVerb verb, QNetworkRequest& request)
{
    std::unique_ptr<ZelkorAws::SigV4Signer> signer;
    if (m_sigV4Factory)
        signer = m_sigV4Factory->createSigner(verb, request, m_region, m_service);
    return std::make_unique<S3HttpRequestSigner>(std::move(signer));
}

} // namespace ZelkorS3
