// Forward iterator over the set bits of an id set, ascending; the end position is npos.
#pragma once

#include <boost/dynamic_bitset.hpp>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace Zelkor {

class SetBitIterator
{
public:
    using Bits = boost::dynamic_bitset<std::uint64_t>;
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::size_t*;
    using reference = const std::size_t&;

    SetBitIterator(const Bits* bits, std::size_t position) : m_bits(bits), m_position(position) {}

    const std::size_t& operator*() const { return m_position; }
    SetBitIterator& operator++()
    {
        m_position = m_bits->find_next(m_position);
        return *this;
    }
    SetBitIterator operator++(int)
    {
        SetBitIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const SetBitIterator& other) const { return m_position == other.m_position; }
    bool operator!=(const SetBitIterator& other) const { return m_position != other.m_position; }

private:
    const Bits* m_bits;
    std::size_t m_position;
};

} // namespace Zelkor
