// KiNETReplies: reads the datagrams that KiNET power supplies send during discovery (supply
// announcements, port-table replies and the three detail replies) into discovery reports. Every
// field is read inside the received bytes: a datagram shorter than its type's fixed fields, a
// table or list that runs past the end, or another magic is dropped without a report.
#pragma once

#include "protocols/kinet_api.h"

#include <cstddef>
#include <cstdint>

class KiNETReplies
{
public:
    // A supply that announced itself; the discovery asks it for its details before the report.
    struct Announcement
    {
        uint32_t address = 0; // host order
        uint16_t version = 0;
    };
    using AnnouncementHandler = std::function<void(const Announcement&)>;

    // Header fields every datagram starts with.
    static constexpr uint32_t magic = 0x4ADC0104u;
    static constexpr std::size_t headerSize = 12;

    // The four magic bytes at the start and at least one byte after the header.
    static bool isKiNET(const uint8_t* data, std::size_t length);
    // Reads one datagram from sender (host order): an announcement calls onAnnouncement, then
    // report; the replies call report once per value. Answers false when the datagram was
    // dropped (malformed or of a type not read here).
    static bool read(const uint8_t* data, std::size_t length, uint32_t sender,
                     const AnnouncementHandler& onAnnouncement,
                     const KiNETAPI::DiscoveryCallback& report);
};
