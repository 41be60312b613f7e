#include "io_modules/io_m_script_guard.h"

#include "io_modules/io_m_collector_watch.h"
#include "script/lua/lua_bind.h"
#include "script/lua/script_watchdog.h"

#include <atomic>

namespace {
struct Collection
{
    int what = LUA_GCSTEP;
    bool quiet = false;
};

int collectGarbage(lua_State* L)
{
    auto* collection = static_cast<Collection*>(lua_touserdata(L, 1));
    const std::size_t before = IoMCollectorWatch::activity(L);
    lua_gc(L, collection->what, 0);
    collection->quiet = IoMCollectorWatch::activity(L) == before + 1;
    return 0;
}

thread_local std::int64_t guardStart = 0;
std::atomic<std::int64_t> sharedDeadline{0};

// The deadline of a guard of `limitMs` from `now`, no later than the shared one.
std::int64_t deadlineFrom(std::int64_t now, int limitMs)
{
    const std::int64_t own = now + std::int64_t(limitMs) * 1000;
    const std::int64_t shared = sharedDeadline.load();
    return shared != 0 && shared < own ? shared : own;
}

} // namespace

// One watchdog serves every module state of the process.
ScriptWatchdog& IoMScriptGuard::watchdog()
{
    static ScriptWatchdog watchdog;
    return watchdog;
}

IoMScriptGuard::IoMScriptGuard(lua_State* L, int limitMs) : m_L(L), m_watchdog(watchdog())
{
    const std::int64_t now = m_watchdog.now();
    m_deadline = deadlineFrom(now, limitMs);
    // The run's time counts from its outermost guard.
    if (m_watchdog.start(L, m_deadline, &IoMScriptGuard::timeLimitHook))
        guardStart = now;
}

IoMScriptGuard::~IoMScriptGuard()
{
    m_watchdog.stop(m_L);
}

void IoMScriptGuard::setSharedDeadline(std::int64_t deadline)
{
    sharedDeadline = deadline;
}

const char* IoMScriptGuard::timeLimitText()
{
    return "IO module script exceeded its time limit";
}

// Installed by the watchdog once the deadline has passed: every instruction raises, so the
// script's own pcall cannot swallow the limit.
void IoMScriptGuard::timeLimitHook(lua_State* L, lua_Debug*)
{
    const auto ran = static_cast<int>((watchdog().now() - guardStart) / 1000);
    luaL_error(L, "%s (ran %d ms)", timeLimitText(), ran);
}

bool IoMScriptGuard::collect(lua_State* L, int what, QString& error, bool* quiet, int limitMs)
{
    const int base = lua_gettop(L);
    if (!lua_checkstack(L, 2)) {
        error = QStringLiteral("stack overflow");
        return false;
    }
    IoMScriptGuard guard(L, limitMs);
    Collection collection;
    collection.what = what;
    lua_pushcfunction(L, &collectGarbage);
    lua_pushlightuserdata(L, &collection);
    const bool done = lua_pcall(L, 1, 0, 0) == LUA_OK;
    if (quiet)
        *quiet = done && collection.quiet;
    if (done)
        return true;
    error = QString::fromStdString(LuaBind::errorText(L, -1));
    lua_settop(L, base);
    return false;
}

bool IoMScriptGuard::close(lua_State* L, ScriptMemory& memory, std::int64_t deadline)
{
    return watchdog().close(L, memory,
                            deadline != 0 ? deadline : deadlineFrom(watchdog().now(), timeLimitMs));
}
