// Installs the versioned script API into a Lua state. The value class "Variant" is registered
// for every version; further groups join as they are built.
#pragma once

struct lua_State;

namespace ScriptApi {

constexpr int currentApiVersion = 12;
constexpr int latestApiVersion = 12;

void registerApi(lua_State* L, int version);

} // namespace ScriptApi
