// The Lua class "DateTime": the seven-byte calendar time seen from scripts, with its read-only
// fields, the constructor DateTime.new (from seconds since the epoch or from calendar fields)
// and its text form; plus the checks the time functions share on DateTime arguments.
#pragma once

#include <cstdint>

struct lua_State;
class DateTime;

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class ScriptDateTime
{
public:
    // Registers the class "DateTime" into `target`; every API version has the same members,
    // the run-time gates read the current API version.
    static void registerClass(const LuaBind::Namespace& target, int version);
};

// DateTime.new(timestamp) or (year, month, day[, hour, minute[, second]]): pushes the new
// DateTime, or nil after logging why the fields name no representable local time.
int newDateTime(lua_State* L);

// The optional date argument of the time functions: the current local time without an
// argument, else the DateTime at index 1; raises "Invalid DateTime" for another value and
// "Invalid argument count" for more than one argument.
DateTime dateTimeArgument(lua_State* L);

// True when the time point (seconds since the epoch) lies between 2000-01-01 00:00:00 UTC and
// 2254-01-01 23:59:59 UTC inclusive; otherwise logs the range line and answers false.
bool checkDateTimeRange(std::int64_t secondsSinceEpoch);

// Pushes a copy of `value` as a script DateTime.
void pushDateTime(lua_State* L, const DateTime& value);

} // namespace ScriptApi
