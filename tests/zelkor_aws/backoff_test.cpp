// Exponential back-off with half jitter at the only configuration in use (50 ms, 10 retries).
#include "zelkor_aws/exponential_backoff_with_half_jitter.h"

#include <gtest/gtest.h>

namespace BackoffTesting {

TEST(ExponentialBackoffTest, EveryDelayLiesInTheUpperHalfOfItsDoubling)
{
    ExponentialBackoffWithHalfJitter backoff(50, 10);
    EXPECT_EQ(backoff.maxRetries(), 10);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const qint64 full = (qint64(1) << attempt) * 50;
        qint64 low = full, high = 0;
        for (int draw = 0; draw < 10000; ++draw) {
            const qint64 delay = backoff.delay(attempt);
            ASSERT_GE(delay, full / 2) << attempt;
            ASSERT_LT(delay, full) << attempt;
            low = std::min(low, delay);
            high = std::max(high, delay);
        }
        // The draws spread over the range rather than sticking to one value.
        EXPECT_LT(low, full / 2 + full / 8) << attempt;
        EXPECT_GT(high, full - full / 8) << attempt;
    }
}

TEST(ExponentialBackoffTest, TheAttemptCountsModuloThirtyTwo)
{
    ExponentialBackoffWithHalfJitter backoff(50, 10);
    const qint64 wrapped = backoff.delay(33);
    EXPECT_GE(wrapped, 50);
    EXPECT_LT(wrapped, 100);
}

} // namespace BackoffTesting
