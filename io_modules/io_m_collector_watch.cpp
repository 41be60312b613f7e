#include "io_modules/io_m_collector_watch.h"

#include "lgc.h"
#include "lstate.h"
#include "lua.h"

#include <cstring>

namespace {

std::size_t activityOf(lua_State* L)
{
    std::size_t count = 0;
    std::memcpy(&count, lua_getextraspace(G(L)->mainthread), sizeof count);
    return count;
}

} // namespace

bool IoMCollectorWatch::beforeStep(lua_State* L)
{
    global_State* g = G(L);
    const bool quiet = m_known && activityOf(L) == m_activity && gettotalbytes(g) == m_memory &&
                       g->tobefnz == nullptr;
    if (!quiet) {
        m_cycleTouched = true;
        m_quietCycles = 0;
    }
    if (g->gcstate != GCSpause)
        return true;
    // A cycle has ended: count it if nothing touched it from its first step to now.
    if (!m_cycleTouched && m_quietCycles < 2)
        ++m_quietCycles;
    if (m_quietCycles >= 2)
        return false;
    // This step starts a cycle; what happened before it is that cycle's to find.
    m_cycleTouched = false;
    return true;
}

void IoMCollectorWatch::afterStep(lua_State* L)
{
    m_known = true;
    m_activity = activityOf(L);
    m_memory = gettotalbytes(G(L));
}
