#include "script/lua/script_interrupt.h"

#include "lgc.h"
#include "lobject.h"
#include "lstate.h"
#include "ltable.h"

#include <lua.hpp>

void ScriptInterrupt::reenableHooks(lua_State* L)
{
    reinterpret_cast<volatile lu_byte&>(L->allowhook) = 1;
}

void ScriptInterrupt::dropPendingTableFinalizers(lua_State* L)
{
    for (GCObject* object = G(L)->tobefnz; object; object = object->next)
        if (object->tt == LUA_TTABLE)
            gco2t(object)->metatable = nullptr;
}

void* ScriptInterrupt::stateBlock(lua_State* L)
{
    return reinterpret_cast<char*>(G(L)->mainthread) - LUA_EXTRASPACE;
}

void ScriptInterrupt::shrinkEmptyTable(lua_State* L, int index)
{
    lua_pushvalue(L, index);
    Table* table = hvalue(L->top - 1);
    lua_pop(L, 1);
    luaH_resize(L, table, 0, 0);
}
