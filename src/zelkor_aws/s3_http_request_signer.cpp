#include "zelkor_aws/s3_http_request_signer.h"

#include "zelkor_aws/sig_v4_signer.h"

namespace ZelkorS3 {

S3HttpRequestSigner::S3HttpRequestSigner(std::unique_ptr<ZelkorAws::SigV4Signer> signer)
    : m_signer(std::move(signer))
{
    if (m_signer) {
        connect(m_signer.get(), &ZelkorAws::SigV4Signer::signingComplete, this,
                &HttpRequestSigner::signingComplete);
        connect(m_signer.get(), &ZelkorAws::SigV4Signer::signingFailed, this,
                &HttpRequestSigner::signingFailed);
    }
}

S3HttpRequestSigner::~S3HttpRequestSigner() = default;

void S3HttpRequestSigner::sign()
{
    if (!m_signer) {
        emit signingFailed();
        return;
    }
    m_signer->sign();
}

} // namespace ZelkorS3
