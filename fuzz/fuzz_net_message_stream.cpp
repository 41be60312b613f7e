// libFuzzer target: see net_message_fuzz_entries.h.
#include "net_message_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzNetMessageStream(data, size);
}
