// Progress of a file transfer in KiB: two-pass devices span twice the total.
#include "widgets/util/transfer_progress.h"

#include <gtest/gtest.h>

namespace {

struct ProgressCase
{
    std::int64_t transferred;
    std::uint64_t total;
    int deviceType;
    bool starting;
    std::int64_t value;
    std::int64_t maximum;
};

TEST(TransferProgressTest, ValueAndMaximumInKiB)
{
    // Worked by hand: total 10 MiB = 10240 KiB; two-pass bars end at 20480.
    const ProgressCase cases[] = {
        {0, 10485760, 109, true, 0, 20480},
        {0, 10485760, 110, false, 10240, 20480},
        {1048576, 10485760, 114, true, 11264, 20480},
        {10485760, 10485760, 109, false, 20480, 20480},
        {1023, 2047, 110, false, 2, 3},
        {0, 10485760, 40, true, 0, 10240},
        {1048576, 10485760, 40, false, 1024, 10240},
        {1023, 2047, 111, false, 0, 1},
        {5000, 10000, 108, true, 4, 9},
    };
    for (const ProgressCase& c : cases) {
        const TransferProgress progress =
            transferProgressKiB(c.transferred, c.total, c.deviceType, c.starting);
        EXPECT_EQ(progress.value, c.value) << c.deviceType << " " << c.transferred;
        EXPECT_EQ(progress.maximum, c.maximum) << c.deviceType << " " << c.transferred;
    }
}

} // namespace
