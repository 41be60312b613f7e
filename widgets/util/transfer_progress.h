// The figures of a progress bar for a file transfer to a device, in kibibytes.
#pragma once

#include <cstdint>

struct TransferProgress
{
    std::int64_t value = 0;
    std::int64_t maximum = 0;
};

// The Ethernet-DMX nodes FQW 20 and FQW 10 (device types 109, 110) and the remote I/O device
// MUV G4 (114) run their transfers in two passes over the data, so their bar spans twice the
// total; the bar stays at 0 while such a transfer is just starting. Divisions round down.
TransferProgress transferProgressKiB(std::int64_t transferred, std::uint64_t total, int deviceType,
                                     bool starting);
