#include "script/lua/script_value_readers.h"

#include "script/lua/user_api_caller.h"

#include <lua.hpp>

#include <QByteArray>

namespace ScriptApi {

namespace {

// Raises the script error, the message exactly the prefixed text; lua_error does not return.
void raiseConversion(lua_State* L, const char* error)
{
    lua_pushfstring(L, "%s%s", scriptLogPrefix(), error);
    lua_error(L);
}

float fixedToFloat(std::int32_t value)
{
    return static_cast<float>(value) / 65536.0f;
}

} // namespace

const char* scriptLogPrefix()
{
    static const QByteArray prefix = UserApi::logPrefix(UserApi::ScriptApiCaller{});
    return prefix.constData();
}

std::int32_t requireInt(lua_State* L, const Variant& value)
{
    std::int32_t out = 0;
    const char* error = nullptr;
    if (!value.toInt(out, &error))
        raiseConversion(L, error);
    return out;
}

float requireReal(lua_State* L, const Variant& value)
{
    std::int32_t out = 0;
    const char* error = nullptr;
    if (!value.toReal(out, &error))
        raiseConversion(L, error);
    return fixedToFloat(out);
}

float requireFraction(lua_State* L, const Variant& value)
{
    std::int32_t out = 0;
    const char* error = nullptr;
    if (!value.toFraction(out, &error))
        raiseConversion(L, error);
    return fixedToFloat(out);
}

const char* requireString(lua_State* L, const Variant& value)
{
    const char* out = nullptr;
    const char* error = nullptr;
    if (!value.toString(out, &error))
        raiseConversion(L, error);
    return out;
}

std::uint32_t requireIpAddress(lua_State* L, const Variant& value)
{
    std::uint32_t out = 0;
    const char* error = nullptr;
    if (!value.toIpAddress(out, &error))
        raiseConversion(L, error);
    return out;
}

bool requireBool(lua_State* L, const Variant& value)
{
    return requireInt(L, value) != 0;
}

std::int32_t intOr(const Variant& value, std::int32_t fallback)
{
    std::int32_t out = fallback;
    value.toInt(out);
    return out;
}

float realOr(const Variant& value, float fallback)
{
    std::int32_t out = 0;
    return value.toReal(out) ? fixedToFloat(out) : fallback;
}

float fractionOr(const Variant& value, float fallback)
{
    std::int32_t out = 0;
    return value.toFraction(out) ? fixedToFloat(out) : fallback;
}

const char* stringOr(const Variant& value, const char* fallback)
{
    const char* out = fallback;
    value.toString(out);
    return out;
}

std::uint32_t ipAddressOr(const Variant& value, std::uint32_t fallback)
{
    std::uint32_t out = fallback;
    value.toIpAddress(out);
    return out;
}

bool boolOr(const Variant& value, bool fallback)
{
    std::int32_t out = 0;
    return value.toInt(out) ? out != 0 : fallback;
}

std::int32_t centisecondsOr(const Variant& value, std::int32_t fallback)
{
    std::int32_t out = 0;
    if (!value.toReal(out))
        return fallback;
    return static_cast<std::int32_t>(static_cast<float>(out) * (1.0f / 65536.0f) * 100.0f);
}

} // namespace ScriptApi
