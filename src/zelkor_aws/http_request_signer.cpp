#include "zelkor_aws/http_request_signer.h"

HttpRequestSigner::~HttpRequestSigner() = default;
