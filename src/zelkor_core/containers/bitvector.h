// Id sets: a dynamic bit set indexed by object id (selections, masks, touched ids, rows to
// remove), with the helpers the models and the selection manager use on it.
#pragma once

#include "zelkor_core/containers/set_bit_range.h"

#include <QByteArray>
#include <QMetaType>
#include <boost/dynamic_bitset.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>

using bitvector = boost::dynamic_bitset<std::uint64_t>;
Q_DECLARE_METATYPE(bitvector)

namespace Zelkor {

// The "no id" argument of makeBitvector (npos as a 32-bit id).
constexpr std::uint32_t NO_BIT_ID = 0xFFFFFFFFu;

// size bits, all clear; the bit of id is set unless id is NO_BIT_ID. An id at or beyond the size
// is not set (the set never holds bits beyond its size).
bitvector makeBitvector(std::size_t size, std::uint32_t id = NO_BIT_ID);

// False for an id at or beyond the size.
bool testBit(const bitvector& bits, std::size_t id);

// Sets the bit of id. Beyond the size: without grow, false and nothing changes; with grow, the
// set first grows to id + 1 bits.
bool setBit(bitvector& bits, std::size_t id, bool grow);

// Clears the bit when id lies within the size; answers whether it did.
bool clearBit(bitvector& bits, std::size_t id);

// As setBit, but toggles the bit.
bool flipBit(bitvector& bits, std::size_t id, bool grow);

// The set ids in ascending order, for a range-based loop.
inline SetBitRange setBitIds(const bitvector& bits)
{
    return SetBitRange(bits);
}
// The range refers to the set, so it must not be taken of a temporary.
SetBitRange setBitIds(const bitvector&& bits) = delete;

// Calls fn(first, last) once for each maximal run of consecutive set ids, lowest run first.
void forEachRun(const bitvector& bits, const std::function<void(std::size_t, std::size_t)>& fn);

// Packed form: (size + 7) / 8 bytes, bit i in byte i / 8 at bit position i % 8.
void bitvectorToBytes(const bitvector& bits, QByteArray& bytes);

// Reads the packed form back into a set whose size stays; bits without a byte read as clear.
void bitvectorFromBytes(bitvector& bits, const QByteArray& bytes);

} // namespace Zelkor
