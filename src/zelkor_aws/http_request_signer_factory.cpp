#include "zelkor_aws/http_request_signer_factory.h"

#include "zelkor_aws/http_request_signer.h"

HttpRequestSignerFactory::~HttpRequestSignerFactory() = default;
