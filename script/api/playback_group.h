// The Lua class "PlaybackGroup": one playback group of the project, by id, with its name; and
// the reading of a playback group argument (a user number, or a name with an optional leading
// "!" for everything outside it) that the release functions and start_release_others share.
#pragma once

#include "script/user_api.h"

#include "script/lua/script_variant.h"

#include <cstdint>

struct lua_State;

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class PlaybackGroup
{
public:
    explicit PlaybackGroup(std::int32_t groupId) : id(groupId) {}

    // The class exists from API version 10.
    static void registerClass(const LuaBind::Namespace& target, int version);

    std::int32_t id;
};

// An integer is a user number (an unknown one logs "Invalid group number specified [%d]" and
// fails); anything else is read as a name: none or empty is no group, a name that matches no
// playback group is logged by the name parser and fails.
UserApi::PlaybackGroupChoice resolvePlaybackGroup(const Variant& value);

// The release step of start_release_others on the Lua arguments group (2), fade (3) and own
// group (4): the scenes (or timelines) of the chosen group are released at the event time.
// With own group true and no group argument the object's own group is chosen; a group that
// cannot be resolved releases those of every group.
void releaseOthers(lua_State* L, std::int32_t ownGroup, bool scenes);

} // namespace ScriptApi
