#include "zelkor_aws/sig_v4_signer_factory.h"

#include "zelkor_aws/sig_v4_signer.h"

namespace ZelkorAws {

SigV4SignerFactory::~SigV4SignerFactory() = default;

} // namespace ZelkorAws
