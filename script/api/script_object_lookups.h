// The script functions that find the project's objects by the numbers users see (get_scene,
// get_timeline, ...) and give script objects, lists of numbers or nil with a log line for what
// they cannot match; and the two universe lookups the IO modules' universe keys share.
#pragma once

#include "script/lua/script_variant.h"

#include <cstdint>
#include <vector>

struct lua_State;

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

// The lookup functions: a user number (or device type and number) to a script object, nil
// after a log line when nothing matches.
int getScene(lua_State* L);
int getTimeline(lua_State* L);
int getGroup(lua_State* L);
int getFixtureOverride(lua_State* L);
int getGroupOverride(lua_State* L);
int getPlaybackGroup(lua_State* L);
// Lists of user numbers, optionally of one playback group.
int getPlaybackGroups(lua_State* L);
int getScenes(lua_State* L);
int getTimelines(lua_State* L);
int getDmxUniverse(lua_State* L);
int getArtnetUniverse(lua_State* L);
int getDravelinkUniverse(lua_State* L);
int getSacnUniverse(lua_State* L);
int getKinetUniverse(lua_State* L);
int getFqwUniverse(lua_State* L);
int getMuv(lua_State* L);
int getTouchDevice(lua_State* L);
int getHju(lua_State* L);

} // namespace ScriptApi
