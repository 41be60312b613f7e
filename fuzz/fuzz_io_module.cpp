// libFuzzer target: see io_module_fuzz_entries.h.
#include "io_module_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzIoModuleRecords(data, size);
}
