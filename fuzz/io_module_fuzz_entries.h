// Entry function of the IO-module records fuzz target: reads arbitrary bytes as a stored
// `IoModule` and as a stored `IoMTypeTracker`, at the format version its first two bytes name,
// and must return without crashing, reading out of bounds or reserving by a stored count. The
// libFuzzer target calls it; the regular tests run it over a few seeds.
#pragma once

#include <cstddef>
#include <cstdint>

int fuzzIoModuleRecords(const std::uint8_t* data, std::size_t size);
