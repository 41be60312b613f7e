#include "output/live_output_frame.h"

#include "model/kinet_power_supply.h"
#include "model/universe.h"

#include "archive/const_object_ptr.h"

#include <boost/iterator/function_output_iterator.hpp>

#include <algorithm>

namespace {

constexpr std::size_t addressOffset = 66;
constexpr std::uint32_t artNetAddressLimit = 0x7FFF;
constexpr std::uint32_t wordLimit = 0xFFFF;
constexpr std::uint16_t byteFieldLimit = 0xFF;

} // namespace

OutputDriverType LiveOutputFrame::kind() const
{
    return static_cast<OutputDriverType>((m_bytes[0] << 8) | m_bytes[1]);
}

void LiveOutputFrame::setWord(std::size_t at, std::uint16_t value)
{
    m_bytes[at] = std::uint8_t(value >> 8);
    m_bytes[at + 1] = std::uint8_t(value);
}

std::size_t LiveOutputFrame::channelOffset(OutputDriverType kind)
{
    switch (kind) {
    case OutputDriverType::Dmx:
    case OutputDriverType::Dravelink:
    case OutputDriverType::ArtNet:
    case OutputDriverType::Sacn:
    case OutputDriverType::MuvDmx:
    case OutputDriverType::OrlumeDovrel:
        return 68;
    case OutputDriverType::Kinet:
        return 75;
    case OutputDriverType::FqwDmx:
    case OutputDriverType::FqwSdi:
        return 72;
    case OutputDriverType::Dvi:
        return 71;
    default:
        return 0;
    }
}

std::size_t LiveOutputFrame::channelAreaSize(OutputDriverType kind)
{
    switch (kind) {
    case OutputDriverType::Dvi:
        return 450;
    case OutputDriverType::OrlumeDovrel:
        return 16;
    default:
        return channelOffset(kind) != 0 ? channelsPerChunk : 0;
    }
}

void LiveOutputFrame::reset(OutputDriverType kind, bool allChannels)
{
    setWord(0, std::uint16_t(kind));
    fillMask(allChannels);
    std::fill_n(m_bytes.begin() + std::ptrdiff_t(channelOffset(kind)), channelAreaSize(kind), 0);
}

bool LiveOutputFrame::setAddress(std::uint32_t universeId, std::uint8_t chunk)
{
    const auto universe = Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(universeId));
    if (!universe)
        return false;
    const UniverseAddress& address = universe->address();
    switch (address.type()) {
    case OutputDriverType::ArtNet:
        if (address.value() > artNetAddressLimit)
            return false;
        setWord(addressOffset, address.universeNumber());
        return true;
    case OutputDriverType::Dmx:
    case OutputDriverType::Dravelink:
    case OutputDriverType::Sacn:
        setWord(addressOffset, address.universeNumber());
        return true;
    case OutputDriverType::Kinet: {
        if (address.value() > wordLimit || address.portNumber() > byteFieldLimit)
            return false;
        const auto supply =
            Archive::ConstObjectPtr<KinetPowerSupply>::find(Archive::ObjectId(address.value()));
        if (!supply)
            return false;
        m_bytes[66] = supply->protocolVersion();
        m_bytes[67] = supply->isChromasic() ? 1 : 0;
        m_bytes[68] = std::uint8_t(address.portNumber());
        setWord(69, std::uint16_t(address.value()));
        setWord(71, std::uint16_t(supply->ipAddress() >> 16));
        setWord(73, std::uint16_t(supply->ipAddress()));
        return true;
    }
    case OutputDriverType::MuvDmx:
        if (address.deviceId() > wordLimit)
            return false;
        setWord(addressOffset, std::uint16_t(address.deviceId()));
        return true;
    case OutputDriverType::FqwDmx:
    case OutputDriverType::FqwSdi:
        if (address.deviceId() > wordLimit || chunk >= address.channelCount() / channelsPerChunk)
            return false;
        setWord(addressOffset, std::uint16_t(address.deviceId()));
        setWord(68, address.portNumber());
        m_bytes[70] = chunk;
        return true;
    default:
        return true;
    }
}

bool LiveOutputFrame::setMask(const boost::dynamic_bitset<std::uint64_t>& mask, std::size_t chunk)
{
    const std::size_t first = chunk * channelsPerChunk;
    if (first >= mask.size())
        return false;
    std::fill_n(m_bytes.begin() + maskOffset, maskSize, 0);
    // Whole 64-bit blocks: a window starts on a block, and the bits past the mask's end in its
    // last block are clear. Bit j of the window goes to bit j % 8 of mask byte j / 8.
    constexpr std::size_t blockBits = 64;
    static_assert(channelsPerChunk % blockBits == 0);
    const std::size_t firstBlock = first / blockBits;
    const std::size_t endBlock = firstBlock + channelsPerChunk / blockBits;
    std::size_t block = 0;
    boost::to_block_range(mask, boost::make_function_output_iterator([&](std::uint64_t bits) {
                              if (block >= firstBlock && block < endBlock) {
                                  const std::size_t at =
                                      maskOffset + (block - firstBlock) * (blockBits / 8);
                                  for (std::size_t b = 0; b < blockBits / 8; ++b)
                                      m_bytes[at + b] = std::uint8_t(bits >> (8 * b));
                              }
                              ++block;
                          }));
    return true;
}

bool LiveOutputFrame::setChannels(const std::uint8_t* values, std::size_t count)
{
    const OutputDriverType frameKind = kind();
    const std::size_t area = channelAreaSize(frameKind);
    if (count > area)
        return false;
    const auto begin = m_bytes.begin() + std::ptrdiff_t(channelOffset(frameKind));
    std::copy_n(values, count, begin);
    std::fill(begin + std::ptrdiff_t(count), begin + std::ptrdiff_t(area), 0);
    return true;
}

std::size_t LiveOutputFrame::writeChannels(std::size_t first, const std::uint8_t* values,
                                           std::size_t count)
{
    const OutputDriverType frameKind = kind();
    const std::size_t area = channelAreaSize(frameKind);
    if (first >= area)
        return 0;
    const std::size_t written = std::min(count, area - first);
    const auto begin = m_bytes.begin() + std::ptrdiff_t(channelOffset(frameKind) + first);
    if (values != nullptr)
        std::copy_n(values, written, begin);
    else
        std::fill_n(begin, written, 0);
    return written;
}

void LiveOutputFrame::fillMask(bool allChannels)
{
    std::fill_n(m_bytes.begin() + maskOffset, maskSize, allChannels ? 0xFF : 0x00);
}
