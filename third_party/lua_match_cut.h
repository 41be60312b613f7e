// How a script watchdog ends a pattern match of Lua's string library that runs past its time
// limit. The library is compiled with lua_match_steps.h, so every step of the matcher (each
// character it tries, in the loops of its repetitions as in its recursion, and each start
// position that find, match, gmatch and gsub try) first looks at this thread's record; once the
// run on the thread is cut, the step raises the matcher's own "pattern too complex", which the
// sandbox's wrappers turn into the run's time-limit error. The matcher itself stays as Lua ships
// it.
#pragma once

#include <atomic>

struct lua_State;

struct LuaMatchCut
{
    // The run on this thread is past its limit: matches stop at their next step. Set by the
    // watchdog's thread, cleared by this one (through luaSetMatchCut).
    std::atomic<bool> cut{false};
    // The state of the innermost pattern function running on this thread, which a cut match
    // raises on; null outside one.
    lua_State* matching = nullptr;
};

// This thread's record.
LuaMatchCut& luaMatchCut();
// Sets or clears a record's cut.
void luaSetMatchCut(LuaMatchCut& record, bool cut);
// How many records are cut: while none is, a step costs one load of this count.
extern std::atomic<int> luaMatchCutRecords;
// A step while some record is cut: raises on the matching state when it is this thread's. The
// array index the step reads (0).
int luaMatchStepWhileCut();

// The table library's functions that loop over a table through its metamethods (a metamethod
// that is a C function runs no instruction, so no hook meets it): once the run on the state
// is past its limit, their next step through the Lua API raises the state's time-limit error.
typedef int (*lua_CFunction)(struct lua_State* L);
void luaRegisterGuardedLoop(lua_CFunction function);
