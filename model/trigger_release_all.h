// What a release-all action releases, and what a start action releases before it starts: the
// fade, what is released (bits 0 and 1: 1 timelines, 2 scenes, 3 both; bit 2 only those in the
// group; bit 3 all except those in the group; bit 4 the group of what the action starts, in
// place of the group) and the playback group (-1 any). The trigger run time reads it from the
// action by value.
#pragma once

#include <cstdint>
#include <tuple>

struct TriggerReleaseAll
{
    std::uint32_t releaseFadeTime = 0;
    std::uint8_t releaseFlags = 0;
    std::int32_t releaseGroup = -1;

    bool operator==(const TriggerReleaseAll& other) const
    {
        return std::tie(releaseFadeTime, releaseFlags, releaseGroup) ==
               std::tie(other.releaseFadeTime, other.releaseFlags, other.releaseGroup);
    }
    bool operator!=(const TriggerReleaseAll& other) const { return !(*this == other); }
};
