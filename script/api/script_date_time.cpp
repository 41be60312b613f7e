#include "script/api/script_date_time.h"

#include "script/api/script_api_support.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"

#include "components/lx_engine/playback/api_versions.h"

#include "zelkor_core/date_time.h"

#include <QDate>
#include <QTime>

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

namespace ScriptApi {

namespace {

// The representable range and its bounds as RFC 2822 texts (with the weekday).
constexpr std::int64_t firstTimePoint = 946684800; // 2000-01-01 00:00:00 UTC
constexpr std::int64_t lastTimePoint = 8962271999; // 2254-01-01 23:59:59 UTC
constexpr const char* firstTimePointText = "Sat, 01 Jan 2000 00:00:00 +0000";
constexpr const char* lastTimePointText = "Sun, 01 Jan 2254 23:59:59 +0000";

// A Lua number as whole seconds or calendar fields: its exact integer value, 0 for anything
// else (fractions, NaN, infinities, values beyond 64 bits, non-numbers).
std::int64_t wholeNumber(lua_State* L, int index)
{
    if (lua_isinteger(L, index))
        return lua_tointeger(L, index);
    if (lua_type(L, index) != LUA_TNUMBER)
        return requireInt(L, argument(L, index));
    const lua_Number n = lua_tonumber(L, index);
    if (!std::isfinite(n) || std::floor(n) != n || n < -9.2e18 || n > 9.2e18)
        return 0;
    return static_cast<std::int64_t>(n);
}

// Calendar fields clamped into int32 so that the log lines print what a script passed in the
// common range and never overflow.
std::int32_t field(lua_State* L, int index)
{
    const std::int64_t value = wholeNumber(L, index);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

void logFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logFormatted(const char* format, ...)
{
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    logRefusal(QByteArray(text));
}

bool versionAtLeast(int version)
{
    return LxEngine::currentScriptApiVersion() >= version;
}

const DateTime& self(lua_State* L)
{
    return *LuaBind::checkClass<DateTime>(L, 1);
}

template <std::uint8_t DateTime::*member> int byteField(lua_State* L)
{
    lua_pushinteger(L, self(L).*member);
    return 1;
}

// The stored bytes plus their offsets, unset ones (255) included.
int year(lua_State* L)
{
    const DateTime& d = self(L);
    lua_pushinteger(L, d.year + 2000);
    return 1;
}

int month(lua_State* L)
{
    const DateTime& d = self(L);
    lua_pushinteger(L, d.month + 1);
    return 1;
}

int monthday(lua_State* L)
{
    const DateTime& d = self(L);
    lua_pushinteger(L, d.day + 1);
    return 1;
}

int timeString(lua_State* L)
{
    const std::string text = self(L).timeString(true);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int dateString(lua_State* L)
{
    const std::string text = self(L).dateString();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// An integer while it fits the state's 32-bit integers; later instants (from 2038 on) as a
// number rather than wrapped round to a negative integer.
int utcTimestamp(lua_State* L)
{
    const std::time_t seconds = self(L).toTimeT();
    if (seconds >= LUA_MININTEGER && seconds <= LUA_MAXINTEGER)
        lua_pushinteger(L, static_cast<lua_Integer>(seconds));
    else
        lua_pushnumber(L, static_cast<lua_Number>(seconds));
    return 1;
}

int toText(lua_State* L)
{
    if (!versionAtLeast(11))
        return raisePlain(L, "DateTime metamethod tostring() requires API version 11 or newer");
    const DateTime& d = self(L);
    const std::string text = d.timeString(true) + ' ' + d.dateString();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// The instant of calendar fields read as local time; nil after logging when they name none.
int fromFields(lua_State* L, int count)
{
    const std::int32_t y = field(L, 1);
    const std::int32_t mo = field(L, 2);
    const std::int32_t d = field(L, 3);
    const std::int32_t h = count >= 5 ? field(L, 4) : 0;
    const std::int32_t mi = count >= 5 ? field(L, 5) : 0;
    const std::int32_t s = count == 6 ? field(L, 6) : 0;
    const QDate date(y, mo, d);
    if (!date.isValid()) {
        logFormatted("Invalid date: %04d/%02u/%02u", y, static_cast<unsigned>(mo),
                     static_cast<unsigned>(d));
        lua_pushnil(L);
        return 1;
    }
    const QTime time(h, mi, s, 0);
    if (!time.isValid()) {
        logFormatted("Invalid time: %02u:%02u:%02u", static_cast<unsigned>(h),
                     static_cast<unsigned>(mi), static_cast<unsigned>(s));
        lua_pushnil(L);
        return 1;
    }
    // Years far outside the range are refused before they reach the calendar arithmetic.
    std::tm local{};
    local.tm_year = std::clamp(y, 1970, 2300) - 1900;
    local.tm_mon = mo - 1;
    local.tm_mday = d;
    local.tm_hour = h;
    local.tm_min = mi;
    local.tm_sec = s;
    const std::int64_t seconds = y < 1970   ? firstTimePoint - 1
                                 : y > 2300 ? lastTimePoint + 1
                                            : DateTime::localFieldsToTimeT(local);
    if (!checkDateTimeRange(seconds)) {
        lua_pushnil(L);
        return 1;
    }
    const DateTime value = DateTime::fromTimeT(static_cast<std::time_t>(seconds));
    if (!value.hasDate()) {
        logRefusal("Invalid date");
        lua_pushnil(L);
        return 1;
    }
    if (count > 3 && !value.hasTime()) {
        logRefusal("Invalid time point");
        lua_pushnil(L);
        return 1;
    }
    pushDateTime(L, value);
    return 1;
}

} // namespace

bool checkDateTimeRange(std::int64_t secondsSinceEpoch)
{
    if (secondsSinceEpoch >= firstTimePoint && secondsSinceEpoch <= lastTimePoint)
        return true;
    logFormatted("DateTime can only represent time points between %s and %s, inclusive",
                 firstTimePointText, lastTimePointText);
    return false;
}

void pushDateTime(lua_State* L, const DateTime& value)
{
    LuaBind::push<DateTime>(L, value);
}

int newDateTime(lua_State* L)
{
    if (!versionAtLeast(9))
        return raisePlain(L, "DateTime.new() requires API version 9 or newer");
    const int count = lua_gettop(L);
    if (count == 1) {
        const std::int64_t seconds = wholeNumber(L, 1);
        if (!checkDateTimeRange(seconds)) {
            lua_pushnil(L);
            return 1;
        }
        pushDateTime(L, DateTime::fromTimeT(static_cast<std::time_t>(seconds)));
        return 1;
    }
    if (count != 3 && count != 5 && count != 6)
        return raisePlain(L, "Invalid argument count");
    return fromFields(L, count);
}

DateTime dateTimeArgument(lua_State* L)
{
    const int count = lua_gettop(L);
    if (count == 0)
        return DateTime::fromTimeT(std::time(nullptr));
    if (count > 1)
        raisePlain(L, "Invalid argument count");
    const DateTime* value = LuaBind::testClass<DateTime>(L, 1);
    if (!value)
        raisePlain(L, "Invalid DateTime");
    return *value;
}

void ScriptDateTime::registerClass(const LuaBind::Namespace& target, int /*version*/)
{
    LuaBind::Class<DateTime>(target.state(), "DateTime")
        .getter("year", &year)
        .getter("month", &month)
        .getter("monthday", &monthday)
        .getter("time_string", &timeString)
        .getter("date_string", &dateString)
        .getter("weekday", &byteField<&DateTime::weekday>)
        .getter("hour", &byteField<&DateTime::hour>)
        .getter("minute", &byteField<&DateTime::minute>)
        .getter("second", &byteField<&DateTime::second>)
        .getter("utc_timestamp", &utcTimestamp)
        .staticFunction("new", &newDateTime)
        .metamethod("__tostring", &toText)
        .end(target);
}

} // namespace ScriptApi
