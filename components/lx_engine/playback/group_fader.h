// GroupFader: the level record of one group fader or space intensity master. The engine keeps
// one per fader at a fixed address; the play fixture elements it scales hold a pointer to it
// and multiply their intensity by `current`.
#pragma once

#include <cstdint>
#include <functional>

// The key of a fader: bits 0-7 the kind (1 group fader, 2 ignored, 3 space intensity master),
// bits 8-15 the space index (kind 3), bits 16-31 the group id (kind 1).
using GroupFaderKey = std::uint32_t;

namespace GroupFaderKeys {

constexpr std::uint8_t groupKind = 1;
constexpr std::uint8_t ignoredKind = 2;
constexpr std::uint8_t spaceKind = 3;

constexpr std::uint8_t kind(GroupFaderKey key)
{
    return std::uint8_t(key & 0xFF);
}
constexpr std::uint8_t spaceIndex(GroupFaderKey key)
{
    return std::uint8_t((key >> 8) & 0xFF);
}
constexpr std::uint32_t groupId(GroupFaderKey key)
{
    return key >> 16;
}
constexpr GroupFaderKey forGroup(std::uint32_t groupId)
{
    return (groupId << 16) | groupKind;
}
constexpr GroupFaderKey forSpace(std::uint8_t spaceIndex)
{
    return (GroupFaderKey(spaceIndex) << 8) | spaceKind;
}

} // namespace GroupFaderKeys

struct GroupFader
{
    // 16.16 levels; 0x10000 = full.
    std::int32_t target = 0x10000;
    std::int32_t start = 0x10000;
    std::int32_t current = 0x10000;
    // Engine time of the request, fade length and wait before the fade (centisecs).
    std::int64_t startTime = 0;
    std::int32_t fadeTime = 0;
    std::int32_t delay = 0;
    // Play fixture elements and space references that hold this record.
    std::int32_t users = 0;
    // The engine's count of faders made when this one was made (0 for one it did not make).
    std::uint64_t madeOrder = 0;
};

// The order in which a space multiplies the faders acting on it: the order they were made in,
// so that the rounded product never depends on where the records lie in memory. Faders of equal
// count (made outside the engine) follow their addresses.
struct GroupFaderOrder
{
    bool operator()(const GroupFader* a, const GroupFader* b) const
    {
        if (a->madeOrder != b->madeOrder)
            return a->madeOrder < b->madeOrder;
        return std::less<const GroupFader*>()(a, b);
    }
};
