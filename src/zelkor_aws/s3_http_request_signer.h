// The HTTP layer's signer for S3 requests: it runs the SigV4 signer it owns and passes its two
// signals on; without one it fails.
#pragma once

#include "zelkor_aws/http_request_signer.h"

#include <memory>

namespace ZelkorAws {
class SigV4Signer;
}

namespace ZelkorS3 {

class S3HttpRequestSigner : public HttpRequestSigner
{
public:
    explicit S3HttpRequestSigner(std::unique_ptr<ZelkorAws::SigV4Signer> signer);
    ~S3HttpRequestSigner() override;

    void sign() override;

private:
    std::unique_ptr<ZelkorAws::SigV4Signer> m_signer;
};

} // namespace ZelkorS3
