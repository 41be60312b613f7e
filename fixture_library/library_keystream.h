// The keystream of scrambled fixture library files ("fixture_library.dat" and ".dat"
// definitions): a 32-bit linear-feedback shift register, reset to `seed` before every file and
// stepped once before each 32-bit little-endian word, which is XORed with the register's new
// value. A step shifts right by one bit and takes as its new top bit the parity of the tap bits.
// Scrambling and unscrambling are the same operation; 1 to 3 trailing bytes are left as they
// are. Shared by the library's reader and the build's packing program, so that both use the
// same constants. Header only, without Qt, for the packing program.
#pragma once

#include <cstddef>
#include <cstdint>

namespace LibraryKeystream {

constexpr std::uint32_t seed = 0x6D2B79F5u;
// Taps of a maximal-length register: bits 0, 10, 30 and 31.
constexpr std::uint32_t taps = 0xC0000401u;

constexpr std::uint32_t step(std::uint32_t state)
{
    std::uint32_t bits = state & taps;
    bits ^= bits >> 16;
    bits ^= bits >> 8;
    bits ^= bits >> 4;
    bits ^= bits >> 2;
    bits ^= bits >> 1;
    return (state >> 1) | ((bits & 1u) << 31);
}

// Scrambles or unscrambles `size` bytes in place.
inline void apply(unsigned char* data, std::size_t size)
{
    std::uint32_t state = seed;
    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        state = step(state);
        for (int b = 0; b < 4; ++b)
            data[at + std::size_t(b)] ^= static_cast<unsigned char>(state >> (8 * b));
    }
}

} // namespace LibraryKeystream
