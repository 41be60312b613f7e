#include "protocols/dali/dali_bus_address.h"

#include "zelkor_core/assertions.h"

namespace {

constexpr std::uint8_t daliShortAddressCount = 64;
constexpr std::uint8_t unaddressedValue = 30;
constexpr std::uint8_t broadcastValue = 31;

} // namespace

namespace Dali {

BusAddress::BusAddress(AddressType type, std::uint8_t value, std::uint8_t groupCount,
                       const char* source)
    : m_type(type), m_value(value), m_valid(true)
{
    switch (type) {
    case AddressType::Short:
        m_valid = value < daliShortAddressCount;
        break;
    case AddressType::Group:
        m_valid = value < groupCount;
        break;
    case AddressType::Unaddressed:
        m_value = unaddressedValue;
        break;
    case AddressType::Broadcast:
        m_value = broadcastValue;
        break;
    default:
        reportAssertionFailure("Unexpected Dali::AddressType", __LINE__, source);
    }
}

} // namespace Dali
