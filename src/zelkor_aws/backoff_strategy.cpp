#include "zelkor_aws/backoff_strategy.h"

BackoffStrategy::~BackoffStrategy() = default;
