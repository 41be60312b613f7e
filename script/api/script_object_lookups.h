// The script functions that find the project's objects by the numbers users see (get_scene,
// get_timeline, ...) and give script objects, lists of numbers or nil with a log line for what
// they cannot match; and the two universe lookups the IO modules' universe keys share.
#pragma once

#include "script/lua/script_variant.h"

#include <cstdint>
#include <vector>

struct lua_State;

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

// The universe of a plain kind (1 DMX, 2 Dravelink and 16 sACN count from 1, other kinds from
// 0): pushes a Universe, or nil after logging the miss with the number.
void findUniverse(std::uint16_t kind, std::int32_t number, lua_State* L);
// The universe of an FQW node's port (1-based): pushes a Universe, or nil after logging why.
void findFqwUniverse(std::uint8_t deviceType, std::uint8_t deviceNumber, std::int32_t port,
                     lua_State* L);

// The user numbers of the static scenes (or timelines), in array order, whose playback group
// matches: every object for an empty value, a group's user number for a number, a group's
// display name (exactly) for a text.
template <typename T>
std::vector<std::uint32_t> getUserNumbersFilteredByPlaybackGroup(const Variant& group);

// Registers the lookup functions of `version` into `target`.
void registerObjectLookups(const LuaBind::Namespace& target, int version);

} // namespace ScriptApi
