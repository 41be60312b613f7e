// Force-included into Lua's string library only (see lua_match_cut.h). The matcher reads the end
// of the subject (MatchState's `src_end`) at every step: for each character it tries, in the
// loops of `*`, `-` and `%b`, and in the loops over start positions of find, match, gmatch and
// gsub. Here that field becomes an array of one element whose index is the step's check, so
// each of those reads first looks whether the match must stop; in the field's declaration the
// same check is a constant expression and gives the array its size, 1. The search for a plain
// text (find without patterns) compares at every candidate position: its comparison makes the
// same check.
#pragma once

#include "lua_match_cut.h"

#include <string.h>

constexpr int luaMatchStep()
{
    return __builtin_is_constant_evaluated()                         ? 1
           : luaMatchCutRecords.load(std::memory_order_relaxed) == 0 ? 0
                                                                     : luaMatchStepWhileCut();
}

inline int luaMatchCompare(const void* left, const void* right, size_t length)
{
    return luaMatchStep() + memcmp(left, right, length);
}

#define src_end src_end_checked[luaMatchStep()]
#define memcmp luaMatchCompare
