#include "lua_match_cut.h"

namespace {
constexpr int matchDepth = 200;
} // namespace

LuaMatchCut& luaMatchCut()
{
    thread_local LuaMatchCut record;
    return record;
}

int luaMatchStarted(int* depth)
{
    LuaMatchCut& record = luaMatchCut();
    if (record.listening)
        record.depth.store(depth);
    return record.cut.load() ? 0 : matchDepth;
}
