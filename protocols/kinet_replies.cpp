#include "protocols/kinet_replies.h"

#include <cstring>

namespace {

enum KiNETReplyType : uint16_t {
    SupplyAnnouncement = 0x0002,
    SupplyAnnouncementLongId = 0x000F,
    PortTableReply = 0x000B,
    DetailValueReply = 0x0202,
    DetailSumReply = 0x0206,
    DetailListReply = 0x0208
};

// Offsets of the fixed fields.
constexpr std::size_t replyBodyOffset = 12;
constexpr std::size_t replyEntriesOffset = 16;
constexpr std::size_t announcementMacOffset = 16;
constexpr std::size_t announcementVersionOffset = 22;
constexpr std::size_t announcementIdOffset = 24;
constexpr std::size_t portTableEntrySize = 8;
constexpr std::size_t detailListEntryHeader = 4;

uint64_t littleEndian(const uint8_t* bytes, std::size_t count)
{
    uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

uint32_t readU32(const uint8_t* bytes)
{
    return uint32_t(littleEndian(bytes, 4));
}

bool readAnnouncement(const uint8_t* data, std::size_t length, bool longId,
                      const KiNETReplies::AnnouncementHandler& onAnnouncement,
                      const KiNETAPI::DiscoveryCallback& report)
{
    const std::size_t idSize = longId ? 8 : 4;
    const std::size_t textOffset = announcementIdOffset + idSize + 4;
    if (length < textOffset)
        return false;
    KiNETAPI::DiscoveryReport supply;
    supply.kind = KiNETAPI::DiscoveryReport::SupplyFound;
    // The one field in network order.
    supply.address = uint32_t(data[12]) << 24 | uint32_t(data[13]) << 16 | uint32_t(data[14]) << 8 |
                     uint32_t(data[15]);
    std::memcpy(supply.mac.data(), data + announcementMacOffset, supply.mac.size());
    const auto version = uint16_t(littleEndian(data + announcementVersionOffset, 2));
    supply.number = version;
    supply.value64 = littleEndian(data + announcementIdOffset, idSize);
    supply.value32b = readU32(data + announcementIdOffset + idSize);
    const auto* text = reinterpret_cast<const char*>(data) + textOffset;
    const std::size_t available = length - textOffset;
    const void* firstEnd = std::memchr(text, 0, available);
    if (firstEnd) {
        const std::size_t firstLength = std::size_t(static_cast<const char*>(firstEnd) - text);
        supply.text1 = QByteArray(text, int(firstLength));
        const char* second = text + firstLength + 1;
        const std::size_t secondAvailable = available - firstLength - 1;
        const void* secondEnd = std::memchr(second, 0, secondAvailable);
        supply.text2 = QByteArray(
            second, int(secondEnd ? std::size_t(static_cast<const char*>(secondEnd) - second)
                                  : secondAvailable));
    }
    if (onAnnouncement)
        onAnnouncement(KiNETReplies::Announcement{supply.address, version});
    if (report)
        report(supply);
    return true;
}

bool readPortTable(const uint8_t* data, std::size_t length, uint32_t sender,
                   const KiNETAPI::DiscoveryCallback& report)
{
    if (length < replyEntriesOffset)
        return false;
    const std::size_t count = data[replyBodyOffset];
    if (replyEntriesOffset + count * portTableEntrySize > length)
        return false;
    KiNETAPI::DiscoveryReport table;
    table.kind = KiNETAPI::DiscoveryReport::PortTable;
    table.address = sender;
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + replyEntriesOffset + i * portTableEntrySize;
        table.ports[entry[0]] = entry[1];
    }
    if (report)
        report(table);
    return true;
}

bool readDetailValue(const uint8_t* data, std::size_t length, uint32_t sender, bool sum,
                     const KiNETAPI::DiscoveryCallback& report)
{
    if (length < replyEntriesOffset)
        return false;
    KiNETAPI::DiscoveryReport value;
    value.kind =
        sum ? KiNETAPI::DiscoveryReport::PortSum32 : KiNETAPI::DiscoveryReport::PortValue32;
    value.address = sender;
    value.number = 1;
    const uint8_t* bytes = data + replyBodyOffset;
    value.value32 = sum ? uint32_t(bytes[0]) + bytes[1] + bytes[2] + bytes[3] : readU32(bytes);
    if (sum && value.value32 == 0)
        return true;
    if (report)
        report(value);
    return true;
}

// The size of one element of a detail-list entry type; 0 for types that are skipped.
std::size_t detailElementSize(uint8_t type)
{
    switch (type) {
    case 1:
    case 2:
        return 4;
    case 3:
        return 8;
    case 4:
        return 6;
    default:
        return 0;
    }
}

// Walks the entries of a detail list; false when one runs past the end. Reports only when
// report is given, so that a list is checked whole before its first report.
bool walkDetailList(const uint8_t* data, std::size_t length, uint32_t sender,
                    const KiNETAPI::DiscoveryCallback* report)
{
    const std::size_t count = data[replyBodyOffset];
    std::size_t offset = replyEntriesOffset;
    for (std::size_t i = 0; i < count; ++i) {
        if (offset + detailListEntryHeader > length)
            return false;
        const uint8_t index = data[offset];
        const uint8_t type = data[offset + 1];
        const std::size_t dataLength = data[offset + 2];
        const uint8_t* elements = data + offset + detailListEntryHeader;
        offset += detailListEntryHeader + dataLength;
        if (offset > length)
            return false;
        const std::size_t size = detailElementSize(type);
        if (size == 0 || !report)
            continue;
        // Whole elements only: a partial one at the end of the data is not read.
        for (std::size_t at = 0; at + size <= dataLength; at += size) {
            KiNETAPI::DiscoveryReport value;
            value.address = sender;
            value.number = index;
            const uint64_t element = littleEndian(elements + at, size);
            if (type <= 2) {
                value.kind = type == 1 ? KiNETAPI::DiscoveryReport::PortValue32
                                       : KiNETAPI::DiscoveryReport::PortSum32;
                value.value32 = uint32_t(element);
            } else {
                value.kind = type == 3 ? KiNETAPI::DiscoveryReport::PortValue64
                                       : KiNETAPI::DiscoveryReport::PortValue48;
                value.value64 = element;
            }
            if (*report)
                (*report)(value);
        }
    }
    return true;
}

bool readDetailList(const uint8_t* data, std::size_t length, uint32_t sender,
                    const KiNETAPI::DiscoveryCallback& report)
{
    if (length < replyEntriesOffset || !walkDetailList(data, length, sender, nullptr))
        return false;
    return walkDetailList(data, length, sender, &report);
}

} // namespace

bool KiNETReplies::isKiNET(const uint8_t* data, std::size_t length)
{
    return data != nullptr && length > headerSize && readU32(data) == magic;
}

bool KiNETReplies::read(const uint8_t* data, std::size_t length, uint32_t sender,
                        const AnnouncementHandler& onAnnouncement,
                        const KiNETAPI::DiscoveryCallback& report)
{
    if (!isKiNET(data, length))
        return false;
    switch (uint16_t(littleEndian(data + 6, 2))) {
    case SupplyAnnouncement:
        return readAnnouncement(data, length, false, onAnnouncement, report);
    case SupplyAnnouncementLongId:
        return readAnnouncement(data, length, true, onAnnouncement, report);
    case PortTableReply:
        return readPortTable(data, length, sender, report);
    case DetailValueReply:
        return readDetailValue(data, length, sender, false, report);
    case DetailSumReply:
        return readDetailValue(data, length, sender, true, report);
    case DetailListReply:
        return readDetailList(data, length, sender, report);
    default:
        return false;
    }
}
