// Tells when a module's Lua state can skip its per-refresh collector step without any object
// living longer or any finalizer running later than with the step. Two whole collection cycles
// in a row that saw no entry into the state, no change of its memory (the steps' own sweeps
// included) and no object waiting for its finalizer leave no garbage and nothing to finalize; while
// the state then stays untouched, a new cycle would find exactly what the last one found, so it is
// not started. The first entry into the state (counted by the Lua build, lua_activity.h) ends the
// skipping.
#pragma once

#include <cstddef>
#include <functional>

struct lua_State;

class IoMCollectorWatch
{
public:
    // Takes a step: true when the state saw no entry during it but the step's own collector
    // call (nothing was finalized).
    using Step = std::function<bool(lua_State*)>;

    // One incremental collector step of `L` (`lua_gc` with `LUA_GCSTEP` and 0, or `collect`
    // when given), left out while the state is paused between cycles with nothing to find. True
    // when the step was taken.
    bool step(lua_State* L, const Step& collect = Step());
    // The count of entries into `L` (see lua_activity.h).
    static std::size_t activity(lua_State* L);

private:
    void touched();

    bool m_known = false;
    bool m_cycleTouched = true;
    int m_quietCycles = 0;
    std::size_t m_activity = 0;
    std::size_t m_memory = 0;
};
