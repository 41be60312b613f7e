// Entry functions of the controller message fuzz targets: arbitrary bytes as a TCP stream cut
// into arbitrary reads, as a received datagram, and as a discovery datagram (validated and its
// beacon parsed). Every message the
// reader hands out, and every datagram, goes through every reader of the codec from an
// allocation of exactly the received size, so a read past the received bytes is caught by the
// address sanitizer. The libFuzzer targets call them; the regular tests run them over built
// messages and seeded random bytes.
#pragma once

#include <cstddef>
#include <cstdint>

int fuzzNetMessageStream(const std::uint8_t* data, std::size_t size);
int fuzzNetMessageDatagram(const std::uint8_t* data, std::size_t size);
int fuzzDiscoveryDatagram(const std::uint8_t* data, std::size_t size);
