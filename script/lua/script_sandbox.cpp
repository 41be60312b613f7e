#include "script/lua/script_sandbox.h"

#include "script/lua/script_log_levels.h"
#include "script/lua/script_log_text.h"
#include "zelkor_core/logging.h"

#include <lua.hpp>

#include <QByteArray>

#include "lua_match_cut.h"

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

// A run past its time limit has the raising hook installed (and nothing else installs hooks).
bool pastLimit(lua_State* L)
{
    return lua_gethook(L) != nullptr;
}

// The message handler that xpcall is given instead of the script's: once the run is past its
// limit the script's handler is not called (it would run with hooks off, for ever), and the
// error goes on as it is. It calls nothing of Lua then, so it cannot fail itself.
int guardedMessageHandler(lua_State* L)
{
    if (pastLimit(L))
        return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

lua_CFunction standardXpcall = nullptr;

int guardedXpcall(lua_State* L)
{
    luaL_checkany(L, 2);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, &guardedMessageHandler, 1);
    lua_replace(L, 2);
    return standardXpcall(L);
}

void guardXpcall(lua_State* L)
{
    lua_getglobal(L, "xpcall");
    const lua_CFunction found = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    // A state prepared again keeps its guarded function.
    if (found == &guardedXpcall)
        return;
    standardXpcall = found;
    lua_register(L, "xpcall", &guardedXpcall);
}

// The pattern functions run in the wrapper's own frame, so their argument errors read as
// before. A match cut off at the time limit (see lua_match_cut.h) raises on the state of the
// innermost wrapper and ends with the run's time-limit error instead of the matcher's
// "pattern too complex".
class MatchScope
{
public:
    explicit MatchScope(lua_State* L) : m_cut(luaMatchCut()), m_outer(m_cut.matching)
    {
        m_cut.matching = L;
    }
    ~MatchScope() { m_cut.matching = m_outer; }
    MatchScope(const MatchScope&) = delete;
    MatchScope& operator=(const MatchScope&) = delete;
    bool isCut() const { return m_cut.cut.load(); }

private:
    LuaMatchCut& m_cut;
    lua_State* m_outer;
};

int raiseTimeLimit(lua_State* L)
{
    lua_gethook(L)(L, nullptr);
    return luaL_error(L, "pattern too complex");
}

template <class Call> int runMatcher(lua_State* L, Call call)
{
    MatchScope scope(L);
    bool cutOff = false;
    try {
        return call();
    } catch (...) {
        cutOff = scope.isCut() && pastLimit(L);
        if (!cutOff)
            throw;
    }
    return raiseTimeLimit(L);
}

enum MatcherIndex { findIndex, matchIndex, gmatchIndex, gsubIndex, matcherCount };
lua_CFunction standardMatchers[matcherCount] = {};

template <MatcherIndex Index> int guardedMatcher(lua_State* L)
{
    return runMatcher(L, [L] { return standardMatchers[Index](L); });
}

// One step of a gmatch iterator: the standard iterator, in the wrapper.
int guardedGmatchStep(lua_State* L)
{
    return runMatcher(L, [L] {
        lua_settop(L, 0);
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_call(L, 0, LUA_MULTRET);
        return lua_gettop(L);
    });
}

int guardedGmatch(lua_State* L)
{
    runMatcher(L, [L] { return standardMatchers[gmatchIndex](L); });
    lua_pushcclosure(L, &guardedGmatchStep, 1);
    return 1;
}

lua_CFunction standardRep = nullptr;

// string.rep of an empty text with an empty separator: the standard loop would copy nothing up
// to 2^31 times inside one C call, past any time limit; the answer is the empty text at once.
// Any other arguments go to the standard function, its checks and messages included.
int guardedRep(lua_State* L)
{
    int isInteger = 0;
    lua_tointegerx(L, 2, &isInteger);
    const bool emptySeparator =
        lua_isnoneornil(L, 3) || (lua_type(L, 3) == LUA_TSTRING && lua_rawlen(L, 3) == 0);
    if (isInteger && emptySeparator && lua_type(L, 1) == LUA_TSTRING && lua_rawlen(L, 1) == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    return standardRep(L);
}

void guardStringFunctions(lua_State* L)
{
    static const struct
    {
        const char* name;
        MatcherIndex index;
        lua_CFunction guarded;
    } matchers[] = {{"find", findIndex, &guardedMatcher<findIndex>},
                    {"match", matchIndex, &guardedMatcher<matchIndex>},
                    {"gmatch", gmatchIndex, &guardedGmatch},
                    {"gsub", gsubIndex, &guardedMatcher<gsubIndex>}};
    lua_getglobal(L, LUA_STRLIBNAME);
    for (const auto& matcher : matchers) {
        lua_getfield(L, -1, matcher.name);
        const lua_CFunction found = lua_tocfunction(L, -1);
        lua_pop(L, 1);
        if (found == matcher.guarded)
            continue;
        standardMatchers[matcher.index] = found;
        lua_pushcfunction(L, matcher.guarded);
        lua_setfield(L, -2, matcher.name);
    }
    lua_getfield(L, -1, "rep");
    const lua_CFunction rep = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    if (rep != &guardedRep) {
        standardRep = rep;
        lua_pushcfunction(L, &guardedRep);
        lua_setfield(L, -2, "rep");
    }
    lua_pop(L, 1);
}

// The table functions that loop over a table through its metamethods meet the time limit in
// their loops (see lua_match_cut.h).
void guardTableLoops(lua_State* L)
{
    lua_getglobal(L, LUA_TABLIBNAME);
    for (const char* name : {"concat", "insert", "move", "remove", "sort", "unpack"}) {
        lua_getfield(L, -1, name);
        if (const lua_CFunction function = lua_tocfunction(L, -1))
            luaRegisterGuardedLoop(function);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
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
        line.append(escapedLogText(text, length));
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
    guardXpcall(L);
    guardStringFunctions(L);
    guardTableLoops(L);
}

} // namespace ScriptApi
