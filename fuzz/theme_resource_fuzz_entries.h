// Entry function of the theme resource fuzz target: arbitrary bytes as a theme's "theme.rcc".
// They are checked from an allocation of exactly their size; what the check passes is
// registered with Qt and every file below it is listed and read, so a read outside the bytes,
// by the check or by Qt after it, is caught by the address sanitizer. The libFuzzer target
// calls it; the regular tests run it over damaged resource files.
#pragma once

#include <cstddef>
#include <cstdint>

int fuzzThemeResource(const std::uint8_t* data, std::size_t size);
