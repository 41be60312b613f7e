// libFuzzer target: see image_file_picture_fuzz_entries.h.
#include "image_file_picture_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzImageFilePicture(data, size);
}
