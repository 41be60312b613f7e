// A stopwatch of module scripts (`Stopwatch`): adds up engine time while it runs. While active
// it sits in the context's stopwatch registry, whose refresh pass advances it. Scripts read
// milliseconds, the stopwatch keeps hundredths of a second.
#pragma once

#include <cstdint>

class IoMStopwatchRegistry;

namespace LuaBind {
class Namespace;
}

class IoMStopwatch
{
public:
    enum State : std::int32_t { Stopped = 0, Started = 1, Running = 2 };

    explicit IoMStopwatch(IoMStopwatchRegistry* registry);
    ~IoMStopwatch();
    IoMStopwatch(const IoMStopwatch&) = delete;
    IoMStopwatch& operator=(const IoMStopwatch&) = delete;

    void start();
    // Keeps the total.
    void stop();
    // Total 0; a stopwatch that counts restarts at the next refresh.
    void reset();
    std::int32_t elapsed() const;
    bool isActive() const { return m_state != Stopped; }

    std::uint64_t serial() const { return m_serial; }
    void advance(std::int64_t engineTime);

    // `Stopwatch` into one API namespace.
    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    IoMStopwatchRegistry* m_registry;
    State m_state = Stopped;
    std::int64_t m_last = 0;
    std::int64_t m_total = 0;
    std::uint64_t m_serial;
};
