// The time limit of script runs without a per-instruction cost: a thread waits for each watched
// run's deadline and only then installs a hook on its Lua state, one that raises on every
// instruction, so neither a loop nor the script's own pcall outlasts the limit. The controller
// script engine and the IO-module script guard both bound their runs with it. Starting and
// stopping a watch take no lock (they run around every handler call); the thread is woken
// only when it sleeps past the new deadline. Once a run has passed its deadline the thread looks
// at it again every millisecond until it stops: it switches the state's hooks back on (Lua
// switches them off in finalizers and while a hook's error is raised). A pattern match in
// progress stops at its next step (see lua_match_cut.h), so no code of the run outlasts the
// limit by more than a millisecond or so. Deadlines are read on a clock that tests may replace
// with one they step.
#pragma once

#include <lua.hpp>

#include "lua_match_cut.h"
#include "script/lua/script_memory.h"
#include "zelkor_core/clocks.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class ScriptWatchdog
{
public:
    // Runs watched at one time; a run beyond them gets its hook at once.
    static constexpr int slotCount = 16;

    // `fireEarly`, when given, is asked whenever the thread wakes: while it holds, watched runs
    // get their hook at once (a shutdown waiting for a run, say); wake() makes it look.
    explicit ScriptWatchdog(std::function<bool()> fireEarly = {});
    // A microsecond clock; only differences of its readings mean anything.
    using Clock = std::int64_t (*)();
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    // The clock that deadlines are read on: microsecondsCounter unless set. Set while nothing is
    // watched; a test that steps its own clock calls wake() after each step.
    void setClock(Clock clock);
    std::int64_t now() const { return m_clock.load(std::memory_order_relaxed)(); }
    // now() for a caller that has just read microsecondsCounter: that reading, unless a test's
    // clock is set.
    std::int64_t nowFromCounter(std::int64_t counter) const
    {
        const Clock clock = m_clock.load(std::memory_order_relaxed);
        return clock == &microsecondsCounter ? counter : clock();
    }

    // Watches the run on `L` until stop(): once now() reaches `deadline`, the
    // thread installs `hook` as a count hook of 1 on `L`. A start on a state already watched
    // nests: the run inside keeps the outer deadline and hook. Called on the thread that runs
    // `L`, like stop(). True for the outermost watch.
    bool start(lua_State* L, std::int64_t deadline, lua_Hook hook);
    // Ends the innermost watch of `L`; the outermost one clears the hook, after which the
    // thread no longer touches `L`. True when the outermost watch had reached its deadline (or
    // was ended early).
    bool stop(lua_State* L);
    // Whether the watch of `L` has fired.
    bool hasFired(lua_State* L) const;
    // Whether a watch of `L` runs (started and not yet stopped).
    bool isWatching(lua_State* L) const;
    void wake();
    // Closes `L` under a watch until `deadline`: a finalizer still running then is cut off,
    // and the finalizers of the script's tables that have not run yet are dropped. True when
    // that happened. `memory` is the state's allocator record.
    bool close(lua_State* L, ScriptMemory& memory, std::int64_t deadline);

private:
    struct Slot
    {
        // Claimed by the thread running the state; written only by it.
        std::atomic<lua_State*> state{nullptr};
        std::atomic<std::int64_t> deadline{0};
        std::atomic<lua_Hook> hook{nullptr};
        // Watched; the thread still looks at it.
        std::atomic<bool> armed{false};
        // Past its deadline: the hook is installed and the thread pokes the state until stop().
        std::atomic<bool> fired{false};
        // The pattern-match record of the thread that runs the state.
        std::atomic<LuaMatchCut*> cut{nullptr};
        // The watchdog thread is looking at the slot; stop() waits for it to finish.
        std::atomic<bool> busy{false};
        int depth = 0;
    };
    void run();
    // Fires the armed slots that are due and pokes the fired ones again; the earliest time at
    // which a slot needs the thread next.
    std::int64_t fireDue(bool early, std::int64_t now);
    static void poke(Slot& slot);
    // Whether an armed slot is due before `time`.
    bool armedBefore(std::int64_t time) const;

    std::function<bool()> m_fireEarly;
    std::atomic<Clock> m_clock;
    std::array<Slot, slotCount> m_slots;
    // One past the last slot ever claimed.
    std::atomic<int> m_slotsUsed{0};
    // The time the thread sleeps until; the largest value while it waits without a time. On a
    // cache line of its own, away from the mutex the thread takes.
    alignas(64) std::atomic<std::int64_t> m_sleepingUntil;
    // A watch started since the thread last looked.
    std::atomic<bool> m_started{false};
    alignas(64) std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};
