#include "zelkor_aws/http_retry_strategy.h"

HttpRetryStrategy::~HttpRetryStrategy() = default;
