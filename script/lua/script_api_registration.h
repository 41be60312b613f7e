// Installs the versioned script API into a Lua state. The value class "Variant" is registered
// for every version; further groups join as they are built. The target is the global table, or
// the table `namespaceName` in it (made when missing, reused when present).
#pragma once

struct lua_State;

namespace ScriptApi {

constexpr int currentApiVersion = 12;
constexpr int latestApiVersion = 12;

void registerApi(lua_State* L, int version, const char* namespaceName = nullptr);

} // namespace ScriptApi
