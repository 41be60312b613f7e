// libFuzzer target: see theme_resource_fuzz_entries.h.
#include "theme_resource_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzThemeResource(data, size);
}
