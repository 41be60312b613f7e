// Entry function of the IO-module package JSON fuzz target: reads arbitrary bytes as
// "package.json" and as a configuration file under several API versions, and must return without
// crashing or unbounded work. The libFuzzer target calls it; the regular tests run it over
// tests/data/io_modules/fuzz_corpus.
#pragma once

#include <cstddef>
#include <cstdint>

int fuzzIoModuleJson(const std::uint8_t* data, std::size_t size);
