// The script namespace "time": the script clock, the day's solar events at the project's site,
// the next moon events after a date, and the local daylight saving and the project's GMT offset.
#pragma once

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

// Registers the namespace "time" inside `target`; moonrise and moonset check the current API
// version when called.
void registerTimeFunctions(const LuaBind::Namespace& target, int version);

} // namespace ScriptApi
