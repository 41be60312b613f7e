#include "lua_test_state.h"

#include "../user_api_log_capture.h"

#include "script/lua/script_watchdog.h"
#include "support/stepped_clock.h"
#include "support/test_time_scale.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

using UserApiTest::LoggedLine;

namespace {

const std::string eperm = std::string(std::strerror(EPERM)) + " 1";

TEST(ScriptSandbox, LibrariesAndRefusals)
{
    ScriptTest::LuaTestState lua;
    const std::string refused = "nil " + eperm;
    const struct
    {
        std::string code;
        std::string result;
    } cases[] = {
        {"return type(os) .. type(debug) .. type(coroutine)", "nilnilnil"},
        {"return type(string) .. type(table) .. type(math) .. type(utf8) .. type(package)",
         "tabletabletabletabletable"},
        {"return _G[''] == _G", "true"},
        {"local a, b, c = io.open('/etc/passwd') return tostring(a) .. ' ' .. b .. ' ' .. c",
         refused},
        {"local a, b, c = io.close() return tostring(a) .. ' ' .. b .. ' ' .. c", refused},
        {"local a, b, c = io.flush() return tostring(a) .. ' ' .. b .. ' ' .. c", refused},
        {"local a, b, c = io.tmpfile() return tostring(a) .. ' ' .. b .. ' ' .. c", refused},
        {"local a, b, c = io.lines('/etc/passwd') return tostring(a) .. ' ' .. b .. ' ' .. c",
         refused},
        {"local a, b, c = io.input('/etc/passwd') return tostring(a) .. ' ' .. b .. ' ' .. c",
         refused},
        {"local a, b, c = io.output('/tmp/x') return tostring(a) .. ' ' .. b .. ' ' .. c", refused},
        {"return io.popen", "nil"},
        {"return io.write('') == io.stdout", "true"},
        {"return tostring(io.read('a'))", ""},
        {"return tostring(io.stdin:read('l'))", "nil"},
        {"local a, b, c = sudo.execute('rm -rf /') return tostring(a) .. ' ' .. b .. ' ' .. c",
         "nil " + std::string(std::strerror(EINVAL)) + " 22"},
        {"return tostring(dofile) .. tostring(loadfile) .. tostring(package.loadlib)", "nilnilnil"},
        {"return #package.searchers .. package.path .. package.cpath", "1"},
        {"return select(2, load(string.dump(function() end)))",
         "attempt to load a binary chunk (mode is 't')"},
        {"return load('return 1 + 1')()", "2"},
        {"return load('return x', 'c', 'bt', {x = 5})()", "5"},
        {"return select(2, pcall(require, 'os'))",
         "module 'os' not found:\n\tno field package.preload['os']"},
        {"return select(2, pcall(function() return os.execute('true') end))",
         "[string \"test\"]:1: attempt to index a nil value (global 'os')"},
        {"return math.maxinteger .. ' ' .. tostring(math.maxinteger + 1 == math.mininteger)",
         "2147483647 true"},
        {"return tostring(16777217.0 == 16777216.0) .. tostring(math.tointeger(2^31))", "truenil"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lua.eval(c.code), c.result) << c.code;
}

TEST(ScriptSandbox, FilesTheTestMadeStayUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("secret.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("secret\n");
    file.close();
    ScriptTest::LuaTestState lua;
    const std::string name = path.toStdString();
    EXPECT_EQ(lua.eval("return select(2, io.open('" + name + "'))"), std::strerror(EPERM));
    EXPECT_EQ(lua.eval("return select(2, io.lines('" + name + "'))"), std::strerror(EPERM));
    EXPECT_EQ(lua.eval("return select(2, io.input('" + name + "'))"), std::strerror(EPERM));
    EXPECT_EQ(lua.eval("return io.read('a')"), "");
}

TEST(ScriptSandbox, PrintWritesOneDebugLine)
{
    ScriptTest::LuaTestState lua;
    UserApiTest::LogCapture log;
    lua.eval("print('a', 'b') print('', 'x') print(nil, 1) print() "
             "print(setmetatable({}, {__tostring = function() return 'T' end})) "
             "print(setmetatable({}, {__name = 'Thing'}) ~= nil)");
    const std::vector<LoggedLine> expected = {
        {6, 5, "a\tb"}, {6, 5, "x"}, {6, 5, "nil\t1"}, {6, 5, "T"}, {6, 5, "true"}};
    EXPECT_EQ(log.take(), expected);
    EXPECT_EQ(lua.eval("return select(2, pcall(print, setmetatable({}, {__tostring = "
                       "function() return {} end})))"),
              "'__tostring' must return a string");
}

// Texts with a NUL or bytes that are not UTF-8 reach the log escaped, whole, never raw or cut.
TEST(ScriptSandbox, PrintEscapesNulsAndBytesThatAreNotUtf8)
{
    ScriptTest::LuaTestState lua;
    UserApiTest::LogCapture log;
    lua.eval("print('a\\0b', 'bad \\xff\\xc3 byte', '\\xc3\\xa9t\\xc3\\xa9', '\\xed\\xa0\\x80')");
    const std::vector<LoggedLine> expected = {
        {6, 5, "a\\0b\tbad \\xff\\xc3 byte\t\xc3\xa9t\xc3\xa9\t\\xed\\xa0\\x80"}};
    EXPECT_EQ(log.take(), expected);
}

} // namespace

namespace {

// A watched run whose deadline the script itself brings: `reach_limit()` steps the clock to the
// deadline and returns once the watchdog has cut the run. The hook the watchdog installs
// raises only where the sandbox's wrappers call it (the interpreter's own calls pass), so what
// comes after reach_limit runs on, and a pattern function then has to end at a step of its own.
struct CutRun
{
    static constexpr std::int64_t limit = 1000 * 1000;

    static void raiseOutsideInstructions(lua_State* L, lua_Debug* debug)
    {
        if (!debug)
            luaL_error(L, "time limit");
    }

    static int reachLimit(lua_State* L)
    {
        auto* run = static_cast<CutRun*>(lua_touserdata(L, lua_upvalueindex(1)));
        run->clock.step(limit);
        const auto giveUp =
            std::chrono::steady_clock::now() + scaledTimeout(std::chrono::seconds(10));
        while (!luaMatchCut().cut.load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    }

    std::string run(const std::string& code)
    {
        lua_pushlightuserdata(lua.L, this);
        lua_pushcclosure(lua.L, &CutRun::reachLimit, 1);
        lua_setglobal(lua.L, "reach_limit");
        watchdog.start(lua.L, SteppedClock::now() + limit, &CutRun::raiseOutsideInstructions);
        std::string result = lua.eval(code);
        watchdog.stop(lua.L);
        return result;
    }

    ScriptTest::LuaTestState lua;
    ScriptWatchdog watchdog;
    SteppedClock::Scope clock{watchdog};
};

} // namespace

// Each of these runs for minutes inside one C call of the string library (quadratic, cubic and
// exponential searches, flat loops of repetitions, plain and balanced searches, a
// back-reference, nested matches): cut at its limit, it ends with the run's time-limit error,
// and the state's functions work as before afterwards.
TEST(ScriptSandbox, PatternFunctionsEndInsideTheirCallOnceTheRunIsCut)
{
    const char* const cases[] = {
        "return string.find(string.rep('a', 100000), '.-.-.-b')",
        "return string.match(string.rep('a', 60000), '(.-)(.-)(.-)(.-)(.-)b')",
        "return string.gsub(string.rep('a', 60000), '.-.-.-b', '')",
        "for w in string.gmatch(string.rep('a', 100000), '.-.-.-b') do end",
        "return string.find(string.rep('a', 100000), 'a*a*a*a*b')",
        "return string.find(string.rep('a', 100000), 'a-a-a-a-b')",
        "return string.find(string.rep('a', 1000000), string.rep('a', 500000) .. 'b')",
        "return string.find(string.rep('a', 1000000), '(a+)%1b')",
        "return string.find(string.rep('(', 200000), '%b()')",
        "return ('x'):rep(3):gsub('x', function() return ('a'):rep(100000):find('.-.-.-b') end)",
    };
    for (const char* code : cases) {
        CutRun cut;
        EXPECT_EQ(cut.run(std::string("reach_limit() ") + code),
                  "error: [string \"test\"]:1: time limit")
            << code;
        EXPECT_EQ(cut.lua.eval("return ('a b'):gsub('%w', '<%0>')"), "<a> <b>") << code;
    }
}

// Until the run is cut, the same functions answer as ever; an empty text repeated any number of
// times is empty at once.
TEST(ScriptSandbox, PatternFunctionsAnswerInFullBeforeTheLimit)
{
    CutRun run;
    EXPECT_EQ(run.run("return select(2, string.gsub(string.rep('ab', 50000), 'a(b)', '%1'))"),
              "50000");
    EXPECT_EQ(run.run("return #string.rep('', 0x7fffffff) .. #string.rep('', 0x7fffffff, '')"),
              "00");
}
