#include "script/lua/script_variant.h"

#include "script/lua/lua_bind.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace ScriptApi {

namespace {

char* duplicateBytes(const char* text, std::size_t length)
{
    char* copy = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

thread_local char integerText[12];
thread_local char realText[12];
thread_local char addressText[16];

// Integer part, ".", thousandths without trailing zeros (at least one digit); "-" for a
// negative value unless the text is "0.0".
void writeRealText(std::int32_t value)
{
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    const std::uint32_t whole = magnitude >> 16;
    std::uint32_t thousandths = ((magnitude & 0xFFFFu) * 1000u) >> 16;
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03u", thousandths);
    int length = 3;
    while (length > 1 && digits[length - 1] == '0')
        --length;
    digits[length] = '\0';
    const bool negative = value < 0 && !(whole == 0 && thousandths == 0);
    std::snprintf(realText, sizeof realText, "%s%u.%s", negative ? "-" : "", whole, digits);
}

bool fail(const char** error, const char* text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

Variant::Variant(const Variant& other) : m_kind(other.m_kind), m_range(other.m_range)
{
    if (m_kind == String)
        m_value.text = other.m_value.text
                           ? duplicateBytes(other.m_value.text, std::strlen(other.m_value.text))
                           : nullptr;
    else
        m_value.number = other.m_value.number;
}

Variant& Variant::operator=(const Variant& other)
{
    if (this == &other)
        return *this;
    freeString();
    m_kind = other.m_kind;
    m_range = other.m_range;
    if (m_kind == String)
        m_value.text = other.m_value.text
                           ? duplicateBytes(other.m_value.text, std::strlen(other.m_value.text))
                           : nullptr;
    else
        m_value.number = other.m_value.number;
    return *this;
}

Variant::~Variant()
{
    freeString();
}

void Variant::freeString()
{
    if (m_kind == String)
        std::free(m_value.text);
    m_value.text = nullptr;
}

void Variant::setInt(std::int32_t value, std::int32_t range)
{
    freeString();
    m_kind = Integer;
    m_value.number = value;
    m_range = range;
}

void Variant::setReal(std::int32_t value)
{
    freeString();
    m_kind = Real;
    m_value.number = value;
    m_range = -1;
}

void Variant::setString(const char* text, std::int32_t length)
{
    freeString();
    m_kind = String;
    m_range = -1;
    if (text)
        m_value.text =
            duplicateBytes(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
}

void Variant::setIpAddress(std::uint32_t address)
{
    freeString();
    m_kind = IpAddress;
    m_value.number = static_cast<std::int32_t>(address);
    m_range = -1;
}

bool Variant::toInt(std::int32_t& out, const char** error) const
{
    switch (m_kind) {
    case Integer:
    case IpAddress:
        out = m_value.number;
        return true;
    case Real:
        out = m_value.number / 65536; // truncates toward zero
        return true;
    case String:
        return fail(error, "Can't convert string to integer");
    default:
        return fail(error, "Can't convert unknown type to integer");
    }
}

bool Variant::toReal(std::int32_t& out, const char** error) const
{
    switch (m_kind) {
    case Integer:
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_value.number) << 16);
        return true;
    case Real:
    case IpAddress:
        out = m_value.number;
        return true;
    case String:
        return fail(error, "Can't convert string to real");
    default:
        return fail(error, "Can't convert unknown type to real");
    }
}

bool Variant::toFraction(std::int32_t& out, const char** error) const
{
    switch (m_kind) {
    case Integer:
        if (m_range <= 0)
            return fail(error, "Can't convert unbound integer to fraction");
        out =
            static_cast<std::int32_t>(static_cast<std::int64_t>(m_value.number) * 65536 / m_range);
        return true;
    case Real:
        out = m_value.number;
        return true;
    case String:
        return fail(error, "Can't convert string to fraction");
    case IpAddress:
        return fail(error, "Can't convert ip address to fraction");
    default:
        return fail(error, "Can't convert unknown type to fraction");
    }
}

bool Variant::toString(const char*& out, const char** error) const
{
    switch (m_kind) {
    case Integer:
        std::snprintf(integerText, sizeof integerText, "%d", m_value.number);
        out = integerText;
        return true;
    case Real:
        writeRealText(m_value.number);
        out = realText;
        return true;
    case String:
        out = m_value.text;
        return true;
    case IpAddress: {
        const auto address = static_cast<std::uint32_t>(m_value.number);
        std::snprintf(addressText, sizeof addressText, "%u.%u.%u.%u", address >> 24,
                      (address >> 16) & 0xFFu, (address >> 8) & 0xFFu, address & 0xFFu);
        out = addressText;
        return true;
    }
    default:
        return fail(error, "Can't convert unknown type to string");
    }
}

bool Variant::toIpAddress(std::uint32_t& out, const char** error) const
{
    switch (m_kind) {
    case Integer:
    case IpAddress:
        out = static_cast<std::uint32_t>(m_value.number);
        return true;
    case Real:
        return fail(error, "Can't convert real to ip address");
    case String:
        return fail(error, "Can't convert string to ip address");
    default:
        return fail(error, "Can't convert unknown type to ip address");
    }
}

bool Variant::operator==(const Variant& other) const
{
    if (m_kind != other.m_kind || m_range != other.m_range || m_kind > Empty)
        return false;
    switch (m_kind) {
    case Empty:
        return true;
    case String:
        if (!m_value.text || !other.m_value.text)
            return m_value.text == other.m_value.text;
        return std::strcmp(m_value.text, other.m_value.text) == 0;
    default:
        return m_value.number == other.m_value.number;
    }
}

std::int32_t Variant::fixedFromFloat(double value)
{
    if (std::isnan(value))
        return 0;
    const double scaled = std::trunc(value * 65536.0);
    if (scaled >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (scaled <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
}

Variant Variant::fromLua(lua_State* L, int index)
{
    Variant value;
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
        value.setInt(lua_toboolean(L, index) ? 1 : 0, -1);
        break;
    case LUA_TNUMBER:
        if (lua_isinteger(L, index))
            value.setInt(static_cast<std::int32_t>(lua_tointeger(L, index)), 255);
        else
            value.setReal(fixedFromFloat(lua_tonumber(L, index)));
        break;
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        value.setString(text, static_cast<std::int32_t>(length));
        break;
    }
    case LUA_TUSERDATA:
        value = *LuaBind::checkClass<Variant>(L, index);
        break;
    default:
        break;
    }
    return value;
}

} // namespace ScriptApi
