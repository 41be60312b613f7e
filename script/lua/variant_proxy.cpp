#include "script/lua/variant_proxy.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"

#include "script/lua/script_log_levels.h"
#include "zelkor_core/logging.h"

#include <QByteArray>
#include <QList>

#include <cmath>
#include <cstdint>

namespace ScriptApi {

namespace {

std::int32_t checkInt32(lua_State* L, int index)
{
    return static_cast<std::int32_t>(luaL_checkinteger(L, index));
}

void logReadFailure(const char* error)
{
    gDebugLog(controllerApiLogCategory, normalLogLevel, "%s%s", scriptLogPrefix(), error);
}

Variant& self(lua_State* L)
{
    return *LuaBind::checkClass<Variant>(L, 1);
}

int construct(lua_State* L)
{
    Variant value;
    if (lua_type(L, 1) == LUA_TNUMBER && lua_type(L, 2) == LUA_TNUMBER)
        value.setInt(checkInt32(L, 1), checkInt32(L, 2));
    else if (lua_type(L, 1) == LUA_TNUMBER)
        value.setReal(Variant::fixedFromFloat(lua_tonumber(L, 1)));
    else if (lua_type(L, 1) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, 1, &length);
        value.setString(text, static_cast<std::int32_t>(length));
    }
    LuaBind::push(L, value);
    return 1;
}

// Operators never fail: an operand that does not convert counts as zero.
template <typename RealOp, typename IntOp> int arithmetic(lua_State* L, RealOp realOp, IntOp intOp)
{
    const Variant left = Variant::fromLua(L, 1);
    const Variant right = Variant::fromLua(L, 2);
    if (left.isReal() || right.isReal()) {
        lua_pushnumber(L, realOp(realOr(left, 0.0f), realOr(right, 0.0f)));
        return 1;
    }
    lua_pushinteger(L, intOp(intOr(left, 0), intOr(right, 0)));
    return 1;
}

std::int32_t wrap(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

int add(lua_State* L)
{
    return arithmetic(
        L, [](float a, float b) { return std::trunc(a + b); },
        [](std::int32_t a, std::int32_t b) { return wrap(std::int64_t(a) + b); });
}

int subtract(lua_State* L)
{
    return arithmetic(
        L, [](float a, float b) { return std::trunc(a - b); },
        [](std::int32_t a, std::int32_t b) { return wrap(std::int64_t(a) - b); });
}

int multiply(lua_State* L)
{
    return arithmetic(
        L, [](float a, float b) { return a * b; },
        [](std::int32_t a, std::int32_t b) { return wrap(std::int64_t(a) * b); });
}

// Integer division by 0 gives 0 and INT_MIN / -1 gives INT_MIN, so the script goes on.
int divide(lua_State* L)
{
    return arithmetic(
        L, [](float a, float b) { return a / b; },
        [](std::int32_t a, std::int32_t b) { return b == 0 ? 0 : wrap(std::int64_t(a) / b); });
}

const char* textOf(const Variant& value)
{
    const char* text = nullptr;
    value.toString(text);
    return text;
}

int concatenate(lua_State* L)
{
    QByteArray text(textOf(Variant::fromLua(L, 1)));
    text += textOf(Variant::fromLua(L, 2));
    lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
    return 1;
}

int toText(lua_State* L)
{
    const char* text = textOf(self(L));
    if (text)
        lua_pushstring(L, text);
    else
        lua_pushnil(L);
    return 1;
}

int isInteger(lua_State* L)
{
    return lua_pushboolean(L, self(L).isInt()), 1;
}
int isReal(lua_State* L)
{
    return lua_pushboolean(L, self(L).isReal()), 1;
}
int isString(lua_State* L)
{
    return lua_pushboolean(L, self(L).isString()), 1;
}
int isIpAddress(lua_State* L)
{
    return lua_pushboolean(L, self(L).isIpAddress()), 1;
}

int getInteger(lua_State* L)
{
    std::int32_t out = 0;
    const char* error = nullptr;
    if (!self(L).toInt(out, &error))
        logReadFailure(error);
    lua_pushinteger(L, out);
    return 1;
}

int pushFixed(lua_State* L, bool (Variant::*read)(std::int32_t&, const char**) const)
{
    std::int32_t out = 0;
    const char* error = nullptr;
    if (!(self(L).*read)(out, &error))
        logReadFailure(error);
    lua_pushnumber(L, static_cast<float>(out) / 65536.0f);
    return 1;
}

int getReal(lua_State* L)
{
    return pushFixed(L, &Variant::toReal);
}
int getFraction(lua_State* L)
{
    return pushFixed(L, &Variant::toFraction);
}

int getString(lua_State* L)
{
    const char* out = nullptr;
    const char* error = nullptr;
    if (!self(L).toString(out, &error))
        logReadFailure(error);
    if (out)
        lua_pushstring(L, out);
    else
        lua_pushnil(L);
    return 1;
}

int getIpAddress(lua_State* L)
{
    std::uint32_t out = 0;
    const char* error = nullptr;
    if (!self(L).toIpAddress(out, &error))
        logReadFailure(error);
    lua_pushinteger(L, static_cast<std::int32_t>(out));
    return 1;
}

int getRange(lua_State* L)
{
    return lua_pushinteger(L, self(L).getRange()), 1;
}

int putInteger(lua_State* L)
{
    return VariantProxy::setInt(L, self(L), 2), 0;
}
int putReal(lua_State* L)
{
    return VariantProxy::setReal(L, self(L), 2), 0;
}
int putString(lua_State* L)
{
    return VariantProxy::setString(L, self(L), 2), 0;
}
int putIpAddress(lua_State* L)
{
    return VariantProxy::setIpAddress(L, self(L), 2), 0;
}
int putRange(lua_State* L)
{
    return VariantProxy::setRange(L, self(L), 2), 0;
}

bool parseAddress(const QByteArray& text, std::uint32_t& address)
{
    const QList<QByteArray> parts = text.split('.');
    if (parts.size() != 4)
        return false;
    std::uint32_t result = 0;
    for (const QByteArray& part : parts) {
        bool ok = false;
        const uint octet = part.toUInt(&ok, 10);
        if (!ok || octet > 255 || part.isEmpty() || part.startsWith('+'))
            return false;
        result = (result << 8) | octet;
    }
    address = result;
    return true;
}

} // namespace

void VariantProxy::setInt(lua_State* L, Variant& value, int index)
{
    const std::int32_t range = value.getRange();
    value.setInt(checkInt32(L, index), range);
}

void VariantProxy::setReal(lua_State* L, Variant& value, int index)
{
    value.setReal(Variant::fixedFromFloat(luaL_checknumber(L, index)));
}

void VariantProxy::setString(lua_State* L, Variant& value, int index)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    value.setString(text ? text : "", static_cast<std::int32_t>(length));
}

void VariantProxy::setIpAddress(lua_State* L, Variant& value, int index)
{
    if (lua_type(L, index) == LUA_TNUMBER) {
        value.setIpAddress(static_cast<std::uint32_t>(checkInt32(L, index)));
        return;
    }
    const char* text = luaL_checkstring(L, index);
    std::uint32_t address = 0;
    if (parseAddress(QByteArray(text), address))
        value.setIpAddress(address);
    else
        gDebugLog(controllerApiLogCategory, normalLogLevel,
                  "Script API: Cannot set IP address from string %s", text);
}

void VariantProxy::setRange(lua_State* L, Variant& value, int index)
{
    const std::int32_t range = checkInt32(L, index);
    value.setInt(intOr(value, 0), range);
}

void VariantProxy::registerClass(lua_State* L, const LuaBind::Namespace& target)
{
    LuaBind::Class<Variant>(L, "Variant")
        .metamethod("__add", &add)
        .metamethod("__sub", &subtract)
        .metamethod("__mul", &multiply)
        .metamethod("__div", &divide)
        .metamethod("__concat", &concatenate)
        .metamethod("__tostring", &toText)
        .method("is_integer", &isInteger)
        .method("is_real", &isReal)
        .method("is_string", &isString)
        .method("is_ip_address", &isIpAddress)
        .getter("integer", &getInteger)
        .setter("integer", &putInteger)
        .getter("real", &getReal)
        .setter("real", &putReal)
        .getter("string", &getString)
        .setter("string", &putString)
        .getter("ip_address", &getIpAddress)
        .setter("ip_address", &putIpAddress)
        .getter("fraction", &getFraction)
        .getter("range", &getRange)
        .setter("range", &putRange)
        .end();
    target.rawFunction("Variant", &construct);
}

} // namespace ScriptApi
