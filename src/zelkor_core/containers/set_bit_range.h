// The set bits of an id set as a range for range-based loops (see setBitIds).
#pragma once

#include "zelkor_core/containers/set_bit_iterator.h"

namespace Zelkor {

class SetBitRange
{
public:
    explicit SetBitRange(const SetBitIterator::Bits& bits) : m_bits(&bits) {}

    SetBitIterator begin() const { return SetBitIterator(m_bits, m_bits->find_first()); }
    SetBitIterator end() const { return SetBitIterator(m_bits, SetBitIterator::Bits::npos); }

private:
    const SetBitIterator::Bits* m_bits;
};

} // namespace Zelkor
