#include "zelkor_aws/exponential_backoff_with_half_jitter.h"

#include <cstdint>

ExponentialBackoffWithHalfJitter::ExponentialBackoffWithHalfJitter(qint64 baseDelay, int maxRetries)
    : BackoffStrategy(maxRetries), m_baseDelay(baseDelay), m_device("/dev/urandom"),
      m_engine(m_device()), m_distribution(0.0, 1.0)
{
}

qint64 ExponentialBackoffWithHalfJitter::delay(int attempt)
{
    // The shift stays within a 32-bit word whatever the attempt (a negative one included).
    const int shift = ((attempt % 32) + 32) % 32;
    const auto factor = static_cast<std::int32_t>(static_cast<std::uint32_t>(1) << shift);
    const qint64 full = static_cast<qint64>(factor) * m_baseDelay;
    const qint64 half = full / 2;
    const double u = m_distribution(m_engine);
    return static_cast<qint64>(u * static_cast<double>(half) + static_cast<double>(half));
}
