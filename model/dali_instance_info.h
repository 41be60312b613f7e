// What is known of one instance (input) of a DALI control device: its reported type (255 when
// none was reported), whether it is enabled, its primary instance group (255 none), its event
// scheme, priority and filter (24 bits). While loading it also keeps the type the stored filter
// was read for, which is neither stored nor compared. Stored inside block 672.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class DaliInstanceInfo
{
public:
    static constexpr int staticTypeCode() { return 672; }
    static constexpr std::uint8_t noType = 255;
    static constexpr std::uint8_t noGroup = 255;
    static constexpr std::uint32_t filterMask = 0xFFFFFFu;

    // Keeps the low 24 bits of the filter.
    void setEventFilter(std::uint32_t filter) { eventFilter = filter & filterMask; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DaliInstanceInfo& other) const
    {
        return instanceType == other.instanceType && instanceEnabled == other.instanceEnabled &&
               primaryGroup == other.primaryGroup && eventScheme == other.eventScheme &&
               eventPriority == other.eventPriority && eventFilter == other.eventFilter;
    }
    bool operator!=(const DaliInstanceInfo& other) const { return !(*this == other); }

    std::uint8_t instanceType = noType;
    bool instanceEnabled = true;
    std::uint8_t primaryGroup = noGroup;
    std::int32_t eventScheme = 0;
    std::uint8_t eventPriority = 4;
    std::uint32_t eventFilter = 0;
    std::uint8_t loadedInstanceType = noType;
};
