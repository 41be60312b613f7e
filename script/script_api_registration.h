// Installs the versioned script API into a Lua state: every namespace, class, function and
// constant of API version 0 ("Legacy") to 12, either as globals or inside a named table (made
// when missing, reused when present), as the IO modules' "controllerV" tables take them.
// Into the global table constants are plain variables; into a named table they are read-only.
#pragma once

#include <QString>

#include <cstdint>

struct lua_State;

namespace ScriptApi {

constexpr int latestApiVersion = 12;

// 12: the version the script engine registers.
std::uint16_t currentApiVersion();
// "Legacy", "1.0" ... "12.0 (latest)"; empty for other numbers.
QString apiVersionName(std::uint16_t version);

void registerApi(lua_State* L, int version, const char* namespaceName = nullptr);

} // namespace ScriptApi
