#include "io_modules/io_m_stopwatch.h"

#include "io_modules/io_m_stopwatch_registry.h"
#include "io_modules/io_modules_api.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

IoMStopwatch::IoMStopwatch(IoMStopwatchRegistry* registry)
    : m_registry(registry), m_serial(nextIoMObjectSerial())
{
}

IoMStopwatch::~IoMStopwatch()
{
    stop();
}

void IoMStopwatch::start()
{
    if (m_state != Stopped)
        return;
    m_state = Started;
    if (m_registry)
        m_registry->add(this);
}

void IoMStopwatch::stop()
{
    m_state = Stopped;
    if (m_registry)
        m_registry->remove(this);
}

void IoMStopwatch::reset()
{
    m_total = 0;
    if (m_state != Stopped)
        m_state = Started;
}

std::int32_t IoMStopwatch::elapsed() const
{
    return static_cast<std::int32_t>(m_total * 10);
}

void IoMStopwatch::advance(std::int64_t engineTime)
{
    if (m_state == Running) {
        // An earlier engine time takes the difference off the total.
        m_total += engineTime - m_last;
        m_last = engineTime;
    } else if (m_state == Started) {
        m_last = engineTime;
        m_state = Running;
    }
}

namespace {

using StopwatchPtr = LuaBind::RefCountedPtr<IoMStopwatch>;

IoMStopwatch& stopwatchAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMStopwatch>(L, 1);
}

int newStopwatch(lua_State* L)
{
    LuaBind::push(L, StopwatchPtr(new IoMStopwatch(IoM::stopwatches())));
    return 1;
}

template <void (IoMStopwatch::*action)()> int stopwatchAction(lua_State* L)
{
    (stopwatchAt(L).*action)();
    return 0;
}

int stopwatchElapsed(lua_State* L)
{
    lua_pushinteger(L, stopwatchAt(L).elapsed());
    return 1;
}

int stopwatchActive(lua_State* L)
{
    lua_pushboolean(L, stopwatchAt(L).isActive());
    return 1;
}

} // namespace

void IoMStopwatch::registerLuaClass(const LuaBind::Namespace& api)
{
    LuaBind::Class<StopwatchPtr>(api.state(), "Stopwatch")
        .staticFunction("new", &newStopwatch)
        .getter("elapsed", &stopwatchElapsed)
        .getter("active", &stopwatchActive)
        .method("start", &stopwatchAction<&IoMStopwatch::start>)
        .method("stop", &stopwatchAction<&IoMStopwatch::stop>)
        .method("reset", &stopwatchAction<&IoMStopwatch::reset>)
        .end(api);
}
