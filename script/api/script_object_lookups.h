// The script functions that find the project's objects by the numbers users see (get_scene,
// get_timeline, ...) and give script objects, lists of numbers or nil with a log line for what
// they cannot match; and the two universe lookups the IO modules' universe keys share.
#pragma once

#include <cstdint>

struct lua_State;

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

// Registers the lookup functions of `version` into `target`.
void registerObjectLookups(const LuaBind::Namespace& target, int version);

} // namespace ScriptApi
