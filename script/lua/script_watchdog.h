// The time limit of script runs without a per-instruction cost: a thread waits for each watched
// run's deadline and only then installs a hook on its Lua state, one that raises on every
// instruction, so neither a loop nor the script's own pcall outlasts the limit. The controller
// script engine and the IO-module script guard both bound their runs with it. Starting and
// stopping a watch take no lock (they run around every handler call); the thread is woken
// only when it sleeps past the new deadline.
#pragma once

#include <lua.hpp>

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
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    // Watches the run on `L` until stop(): once microsecondsCounter() reaches `deadline`, the
    // thread installs `hook` as a count hook of 1 on `L`. A start on a state already watched
    // nests: the run inside keeps the outer deadline and hook. Called on the thread that runs
    // `L`, like stop().
    void start(lua_State* L, std::int64_t deadline, lua_Hook hook);
    // Ends the innermost watch of `L`; the outermost one clears the hook, after which the
    // thread no longer touches `L`.
    void stop(lua_State* L);
    void wake();

private:
    struct Slot
    {
        // Claimed by the thread running the state; written only by it.
        std::atomic<lua_State*> state{nullptr};
        std::atomic<std::int64_t> deadline{0};
        std::atomic<lua_Hook> hook{nullptr};
        // Watched and not yet fired.
        std::atomic<bool> armed{false};
        // The watchdog thread is looking at the slot; stop() waits for it to finish.
        std::atomic<bool> busy{false};
        int depth = 0;
    };
    void run();
    // Fires the armed slots that are due; the earliest deadline of the rest.
    std::int64_t fireDue(bool early, std::int64_t now);
    // Whether an armed slot is due before `time`.
    bool armedBefore(std::int64_t time) const;

    std::function<bool()> m_fireEarly;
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
