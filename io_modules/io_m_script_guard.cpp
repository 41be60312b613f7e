#include "io_modules/io_m_script_guard.h"

#include "script/lua/script_watchdog.h"
#include "zelkor_core/clocks.h"

namespace {
// One watchdog serves every module state of the process.
ScriptWatchdog& guardWatchdog()
{
    static ScriptWatchdog watchdog;
    return watchdog;
}
} // namespace

IoMScriptGuard::IoMScriptGuard(lua_State* L, int limitMs) : m_L(L)
{
    guardWatchdog().start(L, microsecondsCounter() + std::int64_t(limitMs) * 1000,
                          &IoMScriptGuard::timeLimitHook);
}

IoMScriptGuard::~IoMScriptGuard()
{
    guardWatchdog().stop(m_L);
}

const char* IoMScriptGuard::timeLimitText()
{
    return "IO module script exceeded its time limit";
}

// Installed by the watchdog once the deadline has passed: every instruction raises, so the
// script's own pcall cannot swallow the limit.
void IoMScriptGuard::timeLimitHook(lua_State* L, lua_Debug*)
{
    luaL_error(L, "%s", timeLimitText());
}
