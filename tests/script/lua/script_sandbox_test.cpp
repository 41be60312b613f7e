#include "lua_test_state.h"

#include "../user_api_log_capture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <string>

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
