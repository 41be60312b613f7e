// The address of a DALI forward frame: its kind, the short address or group number, and whether
// the number lies within the bus's range. The part 102 and part 103 addresses differ only in the
// number of groups.
#pragma once

#include "protocols/dali/dali_address_type.h"

#include <cstdint>

namespace Dali {

class BusAddress
{
public:
    AddressType type() const { return m_type; }
    // The short address or group number; 30 for unaddressed, 31 for broadcast.
    std::uint8_t value() const { return m_value; }
    // False for a short address of 64 or more or a group beyond the part's groups.
    bool isValid() const { return m_valid; }

    bool operator==(const BusAddress& other) const
    {
        return m_type == other.m_type && m_value == other.m_value && m_valid == other.m_valid;
    }
    bool operator!=(const BusAddress& other) const { return !(*this == other); }
    // By kind, then number: the order of maps keyed by address.
    bool operator<(const BusAddress& other) const
    {
        return m_type != other.m_type ? m_type < other.m_type : m_value < other.m_value;
    }

protected:
    // A type outside 0 to 3 is a programming error: "Unexpected Dali::AddressType" stops the
    // program, naming the source.
    BusAddress(AddressType type, std::uint8_t value, std::uint8_t groupCount, const char* source);

private:
    AddressType m_type;
    std::uint8_t m_value;
    bool m_valid;
};

} // namespace Dali
