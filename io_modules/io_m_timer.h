// A timer of module scripts (`Timer`): calls its timeout handler once or repeatedly after an
// interval of engine time. It owns no system timer; while active it sits in the context's
// timer registry, whose refresh pass advances it. Scripts see milliseconds, the timer keeps
// hundredths of a second.
#pragma once

#include "script/lua/lua_bind_ref.h"

#include <cstdint>
#include <memory>

class IoMTimerRegistry;

namespace LuaBind {
class Namespace;
}

class IoMTimer
{
public:
    enum State : std::int32_t { Inactive = 0, Started = 1, Running = 2 };

    IoMTimer(IoMTimerRegistry* registry, lua_State* L);
    ~IoMTimer();
    IoMTimer(const IoMTimer&) = delete;
    IoMTimer& operator=(const IoMTimer&) = delete;

    void start();
    void stop();
    // Milliseconds; a negative value deactivates the timer for good.
    void setInterval(std::int32_t milliseconds);
    std::int32_t interval() const;
    std::int32_t remainingTime() const;
    bool isActive() const;
    bool isSingleShot() const;
    void setSingleShot(bool singleShot);
    State state() const;
    LuaBind::LuaRef timeoutHandler() const;
    void setTimeoutHandler(LuaBind::LuaRef handler);

    std::uint64_t serial() const;
    // The module state whose script made the timer.
    lua_State* luaState() const;
    // The registry's pass: one step with engine time `engineTime`. A timer that is due rings
    // only when `mayRing`; otherwise it stays due and the result is true.
    bool advance(std::int64_t engineTime, bool mayRing = true);
    // Asks for the state that advance reads to be brought into the cache.
    void prefetch() const { __builtin_prefetch(m_record.get()); }

    // `Timer` into one API namespace.
    static void registerLuaClass(const LuaBind::Namespace& api);

private:
    void ring();
    void deactivate();

    struct Record;
    std::unique_ptr<Record> m_record;
};
