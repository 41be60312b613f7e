#include "script/lua/script_sandbox.h"

#include "script/lua/script_log_levels.h"
#include "zelkor_core/logging.h"

#include <lua.hpp>

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ScriptApi {

namespace {

int pushFailure(lua_State* L, int error)
{
    lua_pushnil(L);
    lua_pushstring(L, std::strerror(error));
    lua_pushinteger(L, error);
    return 3;
}

int refusePermission(lua_State* L)
{
    return pushFailure(L, EPERM);
}
int refuseArgument(lua_State* L)
{
    return pushFailure(L, EINVAL);
}

// io.lines, io.input and io.output keep their forms without a file name; a name is refused.
int withoutFileName(lua_State* L)
{
    if (lua_type(L, 1) == LUA_TSTRING)
        return refusePermission(L);
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

// load with the mode forced to text: binary chunks are never accepted from scripts.
int loadText(lua_State* L)
{
    const bool hasEnvironment = !lua_isnone(L, 4);
    lua_settop(L, 4);
    const int base = 4;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushliteral(L, "t");
    if (hasEnvironment)
        lua_pushvalue(L, 4);
    lua_call(L, hasEnvironment ? 4 : 3, LUA_MULTRET);
    return lua_gettop(L) - base;
}

int closeStream(lua_State* L)
{
    auto* stream = static_cast<luaL_Stream*>(luaL_checkudata(L, 1, LUA_FILEHANDLE));
    return luaL_fileresult(L, std::fclose(stream->f) == 0, nullptr);
}

// An empty input stream in place of the process's standard input, so a read never blocks.
void replaceStandardInput(lua_State* L)
{
    std::FILE* empty = std::fopen("/dev/null", "r");
    if (!empty)
        return;
    auto* stream = static_cast<luaL_Stream*>(lua_newuserdata(L, sizeof(luaL_Stream)));
    stream->f = empty;
    stream->closef = &closeStream;
    luaL_setmetatable(L, LUA_FILEHANDLE);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, "_IO_input");
    lua_setfield(L, -2, "stdin");
}

void wrapWithoutFileName(lua_State* L, const char* name)
{
    lua_getfield(L, -1, name);
    lua_pushcclosure(L, &withoutFileName, 1);
    lua_setfield(L, -2, name);
}

int openSudo(lua_State* L)
{
    static const luaL_Reg functions[] = {{"execute", &refuseArgument}, {nullptr, nullptr}};
    luaL_newlib(L, functions);
    return 1;
}

void restrictLoading(lua_State* L)
{
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_getglobal(L, "load");
    lua_pushcclosure(L, &loadText, 1);
    lua_setglobal(L, "load");

    lua_getglobal(L, "package");
    lua_pushnil(L);
    lua_setfield(L, -2, "loadlib");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    lua_getfield(L, -1, "searchers");
    lua_createtable(L, 1, 0);
    lua_rawgeti(L, -2, 1); // the preload searcher
    lua_rawseti(L, -2, 1);
    lua_setfield(L, -3, "searchers");
    lua_pop(L, 2);
}

void openLibrary(lua_State* L, const char* name, lua_CFunction opener)
{
    luaL_requiref(L, name, opener, 1);
    lua_pop(L, 1);
}

} // namespace

int openRestrictedIo(lua_State* L)
{
    luaopen_io(L);
    for (const char* name : {"close", "flush", "open", "tmpfile"}) {
        lua_pushcfunction(L, &refusePermission);
        lua_setfield(L, -2, name);
    }
    lua_pushnil(L);
    lua_setfield(L, -2, "popen");
    for (const char* name : {"lines", "input", "output"})
        wrapWithoutFileName(L, name);
    replaceStandardInput(L);
    return 1;
}

int printToLog(lua_State* L)
{
    const int count = lua_gettop(L);
    if (count == 0)
        return 0;
    QByteArray line;
    for (int index = 1; index <= count; ++index) {
        std::size_t length = 0;
        const char* text = luaL_tolstring(L, index, &length);
        if (!line.isEmpty())
            line += '\t';
        line.append(text, static_cast<int>(length));
    }
    lua_settop(L, count);
    gDebugLog(controllerApiLogCategory, debugLogLevel, "%s", line.constData());
    return 0;
}

void openSandboxLibraries(lua_State* L)
{
    openLibrary(L, "", &luaopen_base);
    openLibrary(L, LUA_LOADLIBNAME, &luaopen_package);
    openLibrary(L, LUA_TABLIBNAME, &luaopen_table);
    openLibrary(L, LUA_IOLIBNAME, &openRestrictedIo);
    openLibrary(L, LUA_STRLIBNAME, &luaopen_string);
    openLibrary(L, LUA_MATHLIBNAME, &luaopen_math);
    openLibrary(L, LUA_UTF8LIBNAME, &luaopen_utf8);
    openLibrary(L, "sudo", &openSudo);
    lua_register(L, "print", &printToLog);
    restrictLoading(L);
}

} // namespace ScriptApi
