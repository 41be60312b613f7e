#include "io_modules/io_m_runtime_handles.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {
const char boxesKey = 0;
} // namespace

void IoMRuntimeHandles::pushBoxes(lua_State* L)
{
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &boxesKey) == LUA_TTABLE)
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &boxesKey);
}

void IoMRuntimeHandles::raiseGone(lua_State* L)
{
    const QByteArray text =
        QCoreApplication::translate("QObject", "The IO module object no longer exists").toUtf8();
    luaL_error(L, "%s", text.constData());
    std::abort(); // luaL_error does not return
}
