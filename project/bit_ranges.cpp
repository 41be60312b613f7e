#include "project/bit_ranges.h"

namespace {

// The number of bits of the run [first, first + count) that lie inside the set.
std::size_t bitsInsideSet(const bitvector& bits, std::size_t first, std::size_t count)
{
    if (first >= bits.size())
        return 0;
    const std::size_t room = bits.size() - first;
    return count < room ? count : room;
}

} // namespace

void setBitRange(bitvector& bits, std::size_t first, std::size_t count)
{
    const std::size_t length = bitsInsideSet(bits, first, count);
    if (length != 0)
        bits.set(first, length, true);
}

bool findSetBitInRange(const bitvector& bits, std::size_t first, std::size_t count)
{
    const std::size_t length = bitsInsideSet(bits, first, count);
    if (length == 0)
        return false;
    // The block scan of find_next skips empty 64-bit blocks.
    const std::size_t found = first == 0 ? bits.find_first() : bits.find_next(first - 1);
    return found != bitvector::npos && found - first < length;
}
