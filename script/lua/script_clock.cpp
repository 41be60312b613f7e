#include "script/lua/script_clock.h"

#include <chrono>
#include <mutex>

namespace {

std::mutex scriptClockMutex;

DateTime& scriptClock()
{
    static DateTime clock = [] {
        DateTime cleared;
        cleared.clear();
        return cleared;
    }();
    return clock;
}

} // namespace

void refreshScriptClock()
{
    const DateTime now = DateTime::fromTimePoint(std::chrono::system_clock::now());
    std::lock_guard<std::mutex> lock(scriptClockMutex);
    scriptClock() = now;
}

DateTime readScriptClock()
{
    std::lock_guard<std::mutex> lock(scriptClockMutex);
    return scriptClock();
}
