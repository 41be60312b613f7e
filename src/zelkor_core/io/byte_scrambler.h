// The program's own byte-stream scrambler: a 32-bit linear-feedback shift register whose state
// also absorbs every plaintext byte, so a stream can only be unscrambled from its start, in
// order, with the same initial state. It keeps files and stored secrets from being plain text;
// it is not encryption. The running state carries over between calls on the same stream.
#pragma once

#include <cstdint>

// The state used when a caller gives none.
constexpr uint32_t kDefaultScramblerState = 0x6A09E667u;

// Scrambles length bytes of input into output (the two may be the same buffer). state is the
// running state, updated in place; null starts from kDefaultScramblerState.
void scrambleBytes(uint32_t length, const uint8_t* input, uint8_t* output,
                   uint32_t* state = nullptr);
// Reverses scrambleBytes when started from the same state.
void unscrambleBytes(uint32_t length, const uint8_t* input, uint8_t* output,
                     uint32_t* state = nullptr);
