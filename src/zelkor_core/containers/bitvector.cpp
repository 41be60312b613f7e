#include "zelkor_core/containers/bitvector.h"

namespace Zelkor {

bitvector makeBitvector(std::size_t size, std::uint32_t id)
{
    bitvector bits(size);
    if (id != NO_BIT_ID && id < size)
        bits.set(id);
    return bits;
}

bool testBit(const bitvector& bits, std::size_t id)
{
    return id < bits.size() && bits.test(id);
}

namespace {

// Makes room for id; false when id lies beyond the size and may not grow.
bool reach(bitvector& bits, std::size_t id, bool grow)
{
    if (id < bits.size())
        return true;
    if (!grow || id == bitvector::npos)
        return false;
    bits.resize(id + 1);
    return true;
}

} // namespace

bool setBit(bitvector& bits, std::size_t id, bool grow)
{
    if (!reach(bits, id, grow))
        return false;
    bits.set(id);
    return true;
}

bool clearBit(bitvector& bits, std::size_t id)
{
    if (id >= bits.size())
        return false;
    bits.reset(id);
    return true;
}

bool flipBit(bitvector& bits, std::size_t id, bool grow)
{
    if (!reach(bits, id, grow))
        return false;
    bits.flip(id);
    return true;
}

void forEachRun(const bitvector& bits, const std::function<void(std::size_t, std::size_t)>& fn)
{
    std::size_t first = bits.find_first();
    while (first != bitvector::npos) {
        std::size_t last = first;
        std::size_t next = bits.find_next(last);
        while (next == last + 1) {
            last = next;
            next = bits.find_next(last);
        }
        fn(first, last);
        first = next;
    }
}

void bitvectorToBytes(const bitvector& bits, QByteArray& bytes)
{
    const std::size_t count = (bits.size() + 7) / 8;
    bytes.fill('\0', static_cast<int>(count));
    for (std::size_t id = bits.find_first(); id != bitvector::npos; id = bits.find_next(id))
        bytes[static_cast<int>(id / 8)] = static_cast<char>(
            static_cast<unsigned char>(bytes[static_cast<int>(id / 8)]) | (1u << (id % 8)));
}

void bitvectorFromBytes(bitvector& bits, const QByteArray& bytes)
{
    bits.reset();
    const std::size_t available = static_cast<std::size_t>(bytes.size()) * 8;
    const std::size_t limit = bits.size() < available ? bits.size() : available;
    for (std::size_t id = 0; id < limit; ++id) {
        const auto byte = static_cast<unsigned char>(bytes[static_cast<int>(id / 8)]);
        if (byte & (1u << (id % 8)))
            bits.set(id);
    }
}

} // namespace Zelkor
