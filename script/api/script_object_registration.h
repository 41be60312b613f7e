// Installs the script objects of the project (scenes, timelines, ...) and the functions that
// find them into a Lua state for one API version, beside the script values that
// ScriptApi::registerApi installs; the target is the global table or the table
// `namespaceName` in it.
#pragma once

struct lua_State;

namespace ScriptApi {

void registerObjectApi(lua_State* L, int version, const char* namespaceName = nullptr);

} // namespace ScriptApi
