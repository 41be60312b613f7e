#include "io_modules/io_m_collector_watch.h"

#include "lgc.h"
#include "lstate.h"
#include "lua.h"

#include <cstring>

std::size_t IoMCollectorWatch::activity(lua_State* L)
{
    std::size_t count = 0;
    std::memcpy(&count, lua_getextraspace(G(L)->mainthread), sizeof count);
    return count;
}

bool IoMCollectorWatch::step(lua_State* L, const Step& collect)
{
    const auto activityOf = &IoMCollectorWatch::activity;
    global_State* g = G(L);
    if (!m_known || activityOf(L) != m_activity || gettotalbytes(g) != m_memory || g->tobefnz)
        touched();
    if (g->gcstate == GCSpause) {
        // A cycle has ended: count it if nothing touched it from its first step to now.
        if (!m_cycleTouched && m_quietCycles < 2)
            ++m_quietCycles;
        if (m_quietCycles >= 2)
            return false;
        // This step starts a cycle; what happened before it is that cycle's to find.
        m_cycleTouched = false;
    }
    const std::size_t activity = activityOf(L);
    const std::size_t memory = gettotalbytes(g);
    bool quiet = true;
    if (collect) {
        quiet = collect(L);
    } else {
        lua_gc(L, LUA_GCSTEP, 0);
        // The step's own entry counts one; more come from finalizers it ran.
        quiet = activityOf(L) == activity + 1;
    }
    m_known = true;
    m_activity = activityOf(L);
    m_memory = gettotalbytes(g);
    // Freed memory means the cycle found garbage.
    if (!quiet || m_memory != memory || g->tobefnz)
        touched();
    return true;
}

void IoMCollectorWatch::touched()
{
    m_cycleTouched = true;
    m_quietCycles = 0;
}
