// OutputStore: where the output drivers read the play parameters' values. Each parameter holds
// one two-byte slot, in blocks that never move; a driver reads the slot's bytes at the start of
// a tick. The slots are dense, so the channels of a universe lie in a few cache lines rather
// than one line a parameter: the lowest free slot is handed out first, so the parameters made
// one after another (a fixture element's, and the elements of a project loading) lie together.
// Handing out and freeing take a mutex; the slots themselves are written on the engine thread.
#pragma once

#include <cstdint>

namespace OutputStore {

constexpr std::uint32_t slotsPerBlock = 4096;
constexpr std::uint32_t maxBlocks = 4096;

// The blocks made so far, null past them; a block, once made, stays.
extern std::uint16_t* blocks[maxBlocks];

// A slot holding 0, for the life of its parameter.
std::uint32_t acquire();
// Gives a slot of acquire back.
void release(std::uint32_t slot);

inline std::uint16_t* slot(std::uint32_t number)
{
    return blocks[number / slotsPerBlock] + number % slotsPerBlock;
}

} // namespace OutputStore
