// Entry functions of the fixture library fuzz targets: each reads arbitrary bytes as one of the
// library's untrusted inputs (a manufacturer table, a function table, a fixture definition) and
// must return without crashing, reading out of bounds or growing beyond its input. The
// libFuzzer targets call them; the regular tests run them over a small corpus.
#pragma once

#include <cstddef>
#include <cstdint>

int fuzzManufacturerTable(const std::uint8_t* data, std::size_t size);
int fuzzFunctionTable(const std::uint8_t* data, std::size_t size);
// The definition goes through the library's own path for a downloaded, scrambled file: the
// parser with the library's lookups and the rules applied after it.
int fuzzFixtureDefinition(const std::uint8_t* data, std::size_t size);
