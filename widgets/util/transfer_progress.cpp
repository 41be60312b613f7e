#include "widgets/util/transfer_progress.h"

TransferProgress transferProgressKiB(std::int64_t transferred, std::uint64_t total, int deviceType,
                                     bool starting)
{
    TransferProgress progress;
    if (deviceType == 109 || deviceType == 110 || deviceType == 114) {
        progress.maximum = std::int64_t(total >> 9);
        progress.value =
            transferred == 0 && starting ? 0 : (transferred + std::int64_t(total)) >> 10;
    } else {
        progress.value = transferred >> 10;
        progress.maximum = std::int64_t(total >> 10);
    }
    return progress;
}
