// libFuzzer target: see iomodule_json_fuzz_entries.h.
#include "iomodule_json_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzIoModuleJson(data, size);
}
