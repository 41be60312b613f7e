// The two families of argument readers every script API method uses on its Lua arguments (made
// by ScriptApi::Variant::fromLua): strict readers raise a script error "Script API: " plus the
// conversion's text; lenient readers return the caller's default without a message.
#pragma once

#include "script/lua/script_variant.h"

#include <cstdint>

namespace ScriptApi {

// The script caller's log prefix, "Script API: ", formed once.
const char* scriptLogPrefix();

std::int32_t requireInt(lua_State* L, const Variant& value);
float requireReal(lua_State* L, const Variant& value);
float requireFraction(lua_State* L, const Variant& value);
const char* requireString(lua_State* L, const Variant& value);
std::uint32_t requireIpAddress(lua_State* L, const Variant& value);
bool requireBool(lua_State* L, const Variant& value);

std::int32_t intOr(const Variant& value, std::int32_t fallback);
float realOr(const Variant& value, float fallback);
float fractionOr(const Variant& value, float fallback);
const char* stringOr(const Variant& value, const char* fallback);
std::uint32_t ipAddressOr(const Variant& value, std::uint32_t fallback);
bool boolOr(const Variant& value, bool fallback);
// The value as seconds, in hundredths; 2147483647 is the usual default (the target's own time).
std::int32_t centisecondsOr(const Variant& value, std::int32_t fallback);

} // namespace ScriptApi
