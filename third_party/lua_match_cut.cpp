#include "lua_match_cut.h"

#include "lauxlib.h"
#include "lobject.h"
#include "lstate.h"

#include <array>

std::atomic<int> luaMatchCutRecords{0};

LuaMatchCut& luaMatchCut()
{
    thread_local LuaMatchCut record;
    return record;
}

void luaSetMatchCut(LuaMatchCut& record, bool cut)
{
    // Most calls find the record as they leave it (around every run): one load then.
    if (record.cut.load(std::memory_order_relaxed) != cut && record.cut.exchange(cut) != cut)
        luaMatchCutRecords.fetch_add(cut ? 1 : -1);
}

int luaMatchStepWhileCut()
{
    LuaMatchCut& record = luaMatchCut();
    if (record.matching && record.cut.load())
        luaL_error(record.matching, "pattern too complex");
    return 0;
}

namespace {

std::array<std::atomic<lua_CFunction>, 16> guardedLoops{};

bool isGuardedLoop(lua_CFunction function)
{
    for (const auto& entry : guardedLoops) {
        const lua_CFunction known = entry.load(std::memory_order_relaxed);
        if (!known)
            return false;
        if (known == function)
            return true;
    }
    return false;
}

} // namespace

void luaRegisterGuardedLoop(lua_CFunction function)
{
    if (isGuardedLoop(function))
        return;
    for (auto& entry : guardedLoops) {
        lua_CFunction expected = nullptr;
        if (entry.compare_exchange_strong(expected, function) || expected == function)
            return;
    }
}

void luaGuardedLoopCheck(lua_State* L)
{
    thread_local bool raising = false;
    // Not inside a hook or a finalizer's own handling, and only for the listed functions.
    if (raising || !L->hook || !L->allowhook)
        return;
    const CallInfo* ci = L->ci;
    if (!ci || !ttislcf(ci->func) || !isGuardedLoop(fvalue(ci->func)))
        return;
    struct Raising
    {
        bool& flag;
        ~Raising() { flag = false; }
    } scope{raising};
    raising = true;
    L->hook(L, nullptr);
}
