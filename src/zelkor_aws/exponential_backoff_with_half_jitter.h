// Exponential back-off with half jitter: before retry n + 1 a delay drawn uniformly from
// [d / 2, d) with d = 2^n times the base delay. Its random engine is seeded once from the system.
#pragma once

#include "zelkor_aws/backoff_strategy.h"

#include <random>

class ExponentialBackoffWithHalfJitter : public BackoffStrategy
{
public:
    ExponentialBackoffWithHalfJitter(qint64 baseDelay, int maxRetries);

    qint64 delay(int attempt) override;

private:
    qint64 m_baseDelay;
    std::random_device m_device;
    std::mt19937 m_engine;
    std::uniform_real_distribution<double> m_distribution;
};
