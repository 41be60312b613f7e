// The guard against runaway module scripts: a time limit on every protected call of the
// IO-module runtime and a memory cap per module Lua state. Both end as ordinary Lua errors, so
// the call that ran into them fails like any other handler and the state lives on.
#pragma once

#include "script/lua/script_memory.h"

#include <lua.hpp>

#include <QString>

#include <cstddef>
#include <cstdint>

class ScriptWatchdog;

class IoMScriptGuard
{
public:
    static constexpr int timeLimitMs = 1000;
    // A refresh's collector step: a share of one engine tick, so garbage whose finalizers loop
    // costs each tick no more than this.
    static constexpr int collectorStepLimitMs = 20;
    static constexpr std::size_t defaultMemoryLimit = std::size_t(64) * 1024 * 1024;

    // The allocator's bookkeeping for one state, passed as the allocator's user data.
    struct Memory : ScriptMemory
    {
        Memory() { limit = defaultMemoryLimit; }
    };

    // Starts guarding a protected call on `L`. The outermost guard of a state sets the
    // deadline and has the script watchdog watch it (a raising hook is installed only once the
    // deadline passes); nested guards (a handler calling require, a callback inside a handler)
    // run under the outer deadline.
    explicit IoMScriptGuard(lua_State* L, int limitMs = timeLimitMs);
    ~IoMScriptGuard();
    IoMScriptGuard(const IoMScriptGuard&) = delete;
    IoMScriptGuard& operator=(const IoMScriptGuard&) = delete;

    // A lua_Alloc that refuses to grow a state past `Memory::limit`; Lua then raises its own
    // memory error in the call that asked.
    static void* allocator(void* userData, void* block, std::size_t oldSize, std::size_t newSize)
    {
        return ScriptMemory::allocate(userData, block, oldSize, newSize);
    }

    // While set (non-zero, microseconds), every guard ends by this time at the latest: the
    // runtime's shutdown gives all that still runs (cleanup handlers, finalizers) one limit.
    static void setSharedDeadline(std::int64_t deadline);

    // The text of the error raised when the time limit has passed.
    static const char* timeLimitText();

    // A collection (`lua_gc` with `what`) in protected mode under the time limit: a finalizer
    // that loops is cut off and one that raises is caught. False with `error` set when the
    // collection failed.
    // `quiet`, when given, tells whether nothing entered the state during the collection but
    // the collection itself (no finalizer ran).
    static bool collect(lua_State* L, int what, QString& error, bool* quiet = nullptr,
                        int limitMs = timeLimitMs);
    // Closes `L` under the time limit (see ScriptWatchdog::close); true when finalizers were cut
    // off.
    // `deadline` (microseconds) instead of a limit of its own when given.
    static bool close(lua_State* L, ScriptMemory& memory, std::int64_t deadline = 0);

    // The watchdog of every module state; its clock is the guards' (tests set one they step).
    static ScriptWatchdog& watchdog();

    // When this guard's run ends at the latest.
    std::int64_t deadline() const { return m_deadline; }

private:
    static void timeLimitHook(lua_State* L, lua_Debug* debug);

    lua_State* m_L;
    ScriptWatchdog& m_watchdog;
    std::int64_t m_deadline = 0;
};
