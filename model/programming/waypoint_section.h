// A waypoint section of a timeline: its start and end marker times and its numbered waypoints,
// each with a byte value and a 16-bit value that the playback engine and the integrations read.
// Stored inside block 332 as start, end and a map block of index -> entry (block 333); an entry
// whose index is already present is not added again.
#pragma once

#include <cstdint>
#include <map>

class InStream;
class OutStream;

class WaypointEntry
{
public:
    static constexpr int staticTypeCode() { return 333; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const WaypointEntry& other) const
    {
        return byteValue == other.byteValue && value == other.value;
    }

    std::uint8_t byteValue = 255;
    std::int16_t value = 0;
};

class WaypointSection
{
public:
    static constexpr int staticTypeCode() { return 332; }
    static constexpr std::int32_t unset = 0x7FFFFFFF;

    WaypointSection() = default;
    WaypointSection(std::int32_t sectionStart, std::int32_t sectionEnd)
        : start(sectionStart), end(sectionEnd)
    {
    }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const WaypointSection& other) const
    {
        return start == other.start && end == other.end && entries == other.entries;
    }

    std::int32_t start = unset;
    std::int32_t end = unset;
    std::map<std::uint16_t, WaypointEntry> entries;
};

// Reads the section map block, keeping the first section of a repeated id.
void readWaypointSections(InStream& in, std::map<std::uint16_t, WaypointSection>& sections);
