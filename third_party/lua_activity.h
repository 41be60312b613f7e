// Force-included into every Lua source file. Each entry into a Lua state through its C API (and
// each allocation check of running code) adds one to a count kept in the extra space of the
// state's main thread. A state whose count has not moved has run nothing and had nothing
// changed from outside: the IO-module runtime reads the count to tell a state whose collector
// has nothing left to find.
#pragma once

#include <stddef.h>

#define luai_userstateopen(L) ((void)(*(size_t*)lua_getextraspace(L) = 0))
// A run past its time limit (its hook installed) also meets the limit inside the library
// functions that loop over tables through metamethods (see lua_match_cut.h).
#define lua_lock(L)                                                                                \
    ((void)(++*(size_t*)lua_getextraspace(G(L)->mainthread)),                                      \
     (void)((L)->hookmask ? luaGuardedLoopCheck(L) : (void)0))

struct lua_State;
void luaGuardedLoopCheck(struct lua_State* L);
#define lua_unlock(L) ((void)0)
