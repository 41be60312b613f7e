// libFuzzer target: see library_fuzz_entries.h.
#include "library_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzManufacturerTable(data, size);
}
