// Force-included into Lua's string library only. The matcher's recursion guard is set up by
// prepstate from MAXCCALLS; defined here, it also records where the running match keeps that
// guard, so a script watchdog can end a match that runs past its time limit (it sets the guard
// to zero and the matcher stops with its own "pattern too complex" error, which the sandbox's
// wrappers turn into the time-limit error). The matcher itself stays as Lua ships it.
#pragma once

#include <atomic>

struct LuaMatchCut
{
    // The depth counter of the match running on this thread, if any.
    std::atomic<int*> depth{nullptr};
    // The watchdog is writing to `depth`; whoever clears it waits for this to end.
    std::atomic<bool> busy{false};
    // The run on this thread is past its limit: new matches stop at their first step.
    std::atomic<bool> cut{false};
    // A caller that clears `depth` again when the match ends is waiting for it; only then is
    // the depth counter recorded (it lives on the matcher's stack).
    bool listening = false;
};

// This thread's record.
LuaMatchCut& luaMatchCut();
// The matcher's depth budget (200, or 0 once cut); remembers `depth` as the running match's
// while someone listens.
int luaMatchStarted(int* depth);

// The table library's functions that loop over a table through its metamethods (a metamethod
// that is a C function runs no instruction, so no hook meets it): once the run on the state
// is past its limit, their next step through the Lua API raises the state's time-limit error.
typedef int (*lua_CFunction)(struct lua_State* L);
void luaRegisterGuardedLoop(lua_CFunction function);

#define MAXCCALLS luaMatchStarted(&ms->matchdepth)
