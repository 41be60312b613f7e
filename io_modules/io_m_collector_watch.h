// Tells when a module's Lua state can skip its per-refresh collector step without any object
// living longer or any finalizer running later than with the step. Two whole collection cycles
// in a row that saw no entry into the state, no change of its memory and no object waiting for
// its finalizer leave no garbage and nothing to finalize; while the state then stays untouched,
// a new cycle would find exactly what the last one found, so it is not started. The first entry
// into the state (counted by the Lua build, lua_activity.h) ends the skipping.
#pragma once

#include <cstddef>

struct lua_State;

class IoMCollectorWatch
{
public:
    // False: the state is paused between cycles with nothing to find; skip the step.
    bool beforeStep(lua_State* L);
    // Records what the state looks like after the step (or the skip).
    void afterStep(lua_State* L);

private:
    bool m_known = false;
    bool m_cycleTouched = true;
    int m_quietCycles = 0;
    std::size_t m_activity = 0;
    std::size_t m_memory = 0;
};
