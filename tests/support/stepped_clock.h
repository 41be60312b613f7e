// A microsecond clock that moves only when the test steps it, for the script watchdogs: while a
// scope holds it on a watchdog, a guard's deadline comes when the test says, whatever the build's
// speed, and a run's reported time is what the test stepped. Header only.
#pragma once

#include "script/lua/script_watchdog.h"
#include "support/test_time_scale.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

class SteppedClock
{
public:
    // Far from 0, which the guards read as "no time".
    static constexpr std::int64_t origin = std::int64_t(1) << 40;

    static std::int64_t now() { return time().load(); }

    // Holds the clock on `watchdog` (from the origin) until the scope ends, then gives it the
    // real clock back.
    class Scope
    {
    public:
        explicit Scope(ScriptWatchdog& watchdog) : m_watchdog(watchdog)
        {
            time() = origin;
            m_watchdog.setClock(&SteppedClock::now);
        }
        ~Scope() { m_watchdog.setClock(nullptr); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // Moves the clock on and has the watchdog look at its deadlines again.
        void step(std::int64_t microseconds)
        {
            time() += microseconds;
            m_watchdog.wake();
        }
        void stepMilliseconds(std::int64_t milliseconds) { step(milliseconds * 1000); }

        // From a thread of its own: once a run of `L` is watched (within a safety net), steps
        // the clock on by `milliseconds`, a run's time limit say. Join it after the run.
        std::thread stepOnceWatched(lua_State* L, std::int64_t milliseconds)
        {
            return std::thread([this, L, milliseconds] {
                const auto giveUp =
                    std::chrono::steady_clock::now() + scaledTimeout(std::chrono::seconds(20));
                while (!m_watchdog.isWatching(L) && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                stepMilliseconds(milliseconds);
            });
        }

    private:
        ScriptWatchdog& m_watchdog;
    };

private:
    static std::atomic<std::int64_t>& time()
    {
        static std::atomic<std::int64_t> value{origin};
        return value;
    }
};
