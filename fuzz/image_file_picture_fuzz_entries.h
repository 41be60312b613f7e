// Entry function of the image file picture fuzz target: arbitrary bytes as a background picture's
// file, read whole and in the region that the last eight bytes give (four 16-bit numbers: left,
// top, width, height), as a project's stored crop would be. The file is written to a temporary
// folder and read with readImageFilePicture, so that the row readers of PNG and BMP see hostile
// headers, palettes, bit fields and truncated rows; a read outside what they hold is caught by
// the address sanitizer. The libFuzzer target calls it; the regular tests run it over damaged
// pictures.
#pragma once

#include <cstddef>
#include <cstdint>

int fuzzImageFilePicture(const std::uint8_t* data, std::size_t size);
