// A walk over the set bits of an id set, ascending, a 64-bit block at a time: for hot loops
// where a find_next per id (a bit search loop of its own) costs more than the work per id. The
// visitor sees the bits as they were when the walk began.
#pragma once

#include <boost/dynamic_bitset.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zelkor {

template <class Visit>
void visitSetBits(const boost::dynamic_bitset<std::uint64_t>& bits, Visit&& visit)
{
    // Selection-sized sets fit on the stack.
    constexpr std::size_t stackBlocks = 64;
    const std::size_t blockCount = bits.num_blocks();
    std::uint64_t onStack[stackBlocks];
    std::vector<std::uint64_t> onHeap;
    std::uint64_t* blocks = onStack;
    if (blockCount > stackBlocks) {
        onHeap.resize(blockCount);
        blocks = onHeap.data();
    }
    boost::to_block_range(bits, blocks);
    for (std::size_t block = 0; block < blockCount; ++block) {
        for (std::uint64_t word = blocks[block]; word != 0; word &= word - 1)
            visit(block * 64u + std::size_t(__builtin_ctzll(word)));
    }
}

} // namespace Zelkor
