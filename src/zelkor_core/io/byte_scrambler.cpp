#include "zelkor_core/io/byte_scrambler.h"

namespace {

// Taps of the maximal-length polynomial x^32 + x^22 + x^2 + x + 1 for a right-shifting register.
constexpr uint32_t kTaps = 0xC0000401u;
// Spreads a plaintext byte over all 32 bits of the state.
constexpr uint32_t kSpread = 0x9E3779B1u;

uint32_t parity(uint32_t x)
{
    x ^= x >> 16;
    x ^= x >> 8;
    x ^= x >> 4;
    x ^= x >> 2;
    x ^= x >> 1;
    return x & 1u;
}

uint32_t step(uint32_t state, uint8_t plain)
{
    const uint32_t feedback = parity(state & kTaps);
    state = (state >> 1) | (feedback << 31);
    return state ^ (uint32_t(plain) * kSpread);
}

uint8_t mask(uint32_t state)
{
    return uint8_t((state >> 1) & 0xFFu);
}

} // namespace

void scrambleBytes(uint32_t length, const uint8_t* input, uint8_t* output, uint32_t* state)
{
    uint32_t s = state ? *state : kDefaultScramblerState;
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t plain = input[i];
        output[i] = uint8_t(plain ^ mask(s));
        s = step(s, plain);
    }
    if (state)
        *state = s;
}

void unscrambleBytes(uint32_t length, const uint8_t* input, uint8_t* output, uint32_t* state)
{
    uint32_t s = state ? *state : kDefaultScramblerState;
    for (uint32_t i = 0; i < length; ++i) {
        const uint8_t plain = uint8_t(input[i] ^ mask(s));
        output[i] = plain;
        s = step(s, plain);
    }
    if (state)
        *state = s;
}
