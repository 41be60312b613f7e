#include "io_modules/io_m_timer.h"

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_log.h"
#include "io_modules/io_m_shared_hold.h"
#include "io_modules/io_m_timer_registry.h"
#include "io_modules/io_modules_api.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include <limits>
#include <utility>

struct IoMTimer::Record
{
    IoMTimerRegistry* registry = nullptr;
    State state = Inactive;
    bool singleShot = false;
    std::int64_t start = 0;
    std::int64_t interval = 0;
    std::int64_t now = std::numeric_limits<std::int64_t>::max();
    LuaBind::LuaRef timeoutHandler;
    std::uint64_t serial = nextIoMObjectSerial();
};

IoMTimer::IoMTimer(IoMTimerRegistry* registry, lua_State* L) : m_record(std::make_unique<Record>())
{
    m_record->registry = registry;
    m_record->timeoutHandler = LuaBind::LuaRef(L);
}

IoMTimer::~IoMTimer()
{
    deactivate();
}

lua_State* IoMTimer::luaState() const
{
    return m_record->timeoutHandler.state();
}

void IoMTimer::deactivate()
{
    m_record->state = Inactive;
    if (m_record->registry)
        m_record->registry->remove(this);
}

void IoMTimer::start()
{
    if (m_record->interval < 0) {
        IoMLog::logTranslated("Attempt to start an IO module timer with a negative interval.\n");
        return;
    }
    m_record->state = Started;
    if (m_record->registry)
        m_record->registry->add(this);
}

void IoMTimer::stop()
{
    deactivate();
}

void IoMTimer::setInterval(std::int32_t milliseconds)
{
    if (milliseconds >= 0) {
        m_record->interval = milliseconds / 10;
        if (m_record->state != Inactive)
            start();
        return;
    }
    m_record->interval = -1;
    IoMLog::logTranslated("Negative interval set for an IO module timer. Timer deactivated. "
                          "Negative interval timers cannot be activated.\n");
    deactivate();
}

std::int32_t IoMTimer::interval() const
{
    return static_cast<std::int32_t>(m_record->interval * 10);
}

std::int32_t IoMTimer::remainingTime() const
{
    const Record& r = *m_record;
    if (r.state == Inactive)
        return -1;
    if (r.state == Started)
        return static_cast<std::int32_t>(r.interval * 10);
    const std::int64_t elapsed = r.now - r.start;
    return r.interval > elapsed ? static_cast<std::int32_t>((r.interval - elapsed) * 10) : 0;
}

bool IoMTimer::isActive() const
{
    return m_record->state != Inactive;
}

bool IoMTimer::isSingleShot() const
{
    return m_record->singleShot;
}

void IoMTimer::setSingleShot(bool singleShot)
{
    m_record->singleShot = singleShot;
}

IoMTimer::State IoMTimer::state() const
{
    return m_record->state;
}

LuaBind::LuaRef IoMTimer::timeoutHandler() const
{
    return m_record->timeoutHandler;
}

void IoMTimer::setTimeoutHandler(LuaBind::LuaRef handler)
{
    m_record->timeoutHandler = std::move(handler);
}

std::uint64_t IoMTimer::serial() const
{
    return m_record->serial;
}

bool IoMTimer::advance(std::int64_t engineTime, bool mayRing)
{
    Record& r = *m_record;
    if (r.state == Inactive)
        return false;
    r.now = engineTime;
    if (r.state == Started) {
        // The first interval counts from the first refresh after start.
        r.start = engineTime;
        r.state = Running;
        return false;
    }
    const std::int64_t elapsed = engineTime - r.start;
    if (elapsed < 0) {
        r.start = engineTime;
    } else if (elapsed >= r.interval) {
        if (!mayRing)
            return true;
        ring();
    }
    return false;
}

void IoMTimer::ring()
{
    // Declared first, released last: the handler may drop the last script reference.
    const LuaBind::RefCountedPtr<IoMTimer> self = holdShared(this);
    Record& r = *m_record;
    std::int64_t interval = r.interval;
    if (r.singleShot)
        deactivate();
    if (self) {
        const LuaBind::LuaRef handler = r.timeoutHandler;
        callLuaHandler(handler, QStringLiteral("Timer timeout handler"), self);
    }
    if (r.state == Started) {
        r.start = r.now;
        r.state = Running;
        return;
    }
    if (r.state != Running)
        return;
    if (r.interval != interval) {
        IoMLog::logTranslated("IO module timer not reset after interval change; restarting\n", 0,
                              5);
        start();
        interval = r.interval;
    }
    if (interval > 0) {
        // The next ringing stays on the grid of the first start; missed periods are dropped.
        r.start = r.now - ((r.now - r.start) % interval);
    } else if (interval == 0) {
        r.start = r.now;
    } else {
        deactivate();
    }
}

namespace {

using TimerPtr = LuaBind::RefCountedPtr<IoMTimer>;

IoMTimer& timerAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMTimer>(L, 1);
}

int newTimer(lua_State* L)
{
    LuaBind::push(L, TimerPtr(new IoMTimer(IoM::timers(), L)));
    return 1;
}

int timerStart(lua_State* L)
{
    timerAt(L).start();
    return 0;
}

int timerStop(lua_State* L)
{
    timerAt(L).stop();
    return 0;
}

int timerHandler(lua_State* L)
{
    timerAt(L).timeoutHandler().push();
    return 1;
}

int setTimerHandler(lua_State* L)
{
    timerAt(L).setTimeoutHandler(LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

int timerInterval(lua_State* L)
{
    lua_pushinteger(L, timerAt(L).interval());
    return 1;
}

int setTimerInterval(lua_State* L)
{
    IoMTimer& timer = timerAt(L);
    timer.setInterval(static_cast<std::int32_t>(luaL_checkinteger(L, 2)));
    return 0;
}

int timerRemaining(lua_State* L)
{
    lua_pushinteger(L, timerAt(L).remainingTime());
    return 1;
}

int timerActive(lua_State* L)
{
    lua_pushboolean(L, timerAt(L).isActive());
    return 1;
}

int timerSingleShot(lua_State* L)
{
    lua_pushboolean(L, timerAt(L).isSingleShot());
    return 1;
}

int setTimerSingleShot(lua_State* L)
{
    IoMTimer& timer = timerAt(L);
    timer.setSingleShot(lua_toboolean(L, 2) != 0);
    return 0;
}

} // namespace

void IoMTimer::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<TimerPtr>(api.state(), "Timer")
        .staticFunction("new", &newTimer)
        .getter("timeout_handler", &timerHandler)
        .setter("timeout_handler", &setTimerHandler)
        .getter("interval", &timerInterval)
        .setter("interval", &setTimerInterval)
        .getter("remaining_time", &timerRemaining)
        .getter("active", &timerActive)
        .getter("single_shot", &timerSingleShot)
        .setter("single_shot", &setTimerSingleShot)
        .method("start", &timerStart)
        .method("stop", &timerStop)
        .end(api);
}
