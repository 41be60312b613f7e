// The sandboxed state against Debian's lua5.3 interpreter, on snippets whose results do not
// depend on the number width (the interpreter is 64-bit, the engine's state 32-bit).
#include "lua_test_state.h"

#include "../user_api_log_capture.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <string>
#include <vector>

namespace {

// Standard output of the interpreter running `code`.
std::string peerOutput(const QString& interpreter, const std::string& code)
{
    QProcess process;
    process.start(interpreter, {QStringLiteral("-e"), QString::fromStdString(code)});
    if (!process.waitForFinished(10000))
        return "peer did not finish";
    return process.readAllStandardOutput().toStdString() +
           process.readAllStandardError().toStdString();
}

class LuaPeer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        interpreter = QStandardPaths::findExecutable(QStringLiteral("lua5.3"));
        if (interpreter.isEmpty())
            GTEST_SKIP() << "lua5.3 is not installed (scripts/install-deps adds it)";
    }
    QString interpreter;
};

TEST_F(LuaPeer, ValuesAndTextsAgree)
{
    const char* const snippets[] = {
        "return tostring(nil)",
        "return tostring(0 and 'zero is true')",
        "return tostring('' and 'empty text is true')",
        "return tostring(not nil) .. tostring(not false) .. tostring(not 0)",
        "return tostring(setmetatable({}, {__tostring = function() return 'T' end}))",
        "return tostring(setmetatable({}, {__name = 'Thing'})):match('^Thing: ') ~= nil",
        "return select(2, load('x = = 1', 'Trigger Script 4'))",
        "return select(2, load('return (', '=Quick Script'))",
        "return io.write('') == io.stdout",
        "return type(io.write)",
        "return string.format('%5.1f|%d|%s', 2.25, 7, 'x')",
        "return table.concat({1, 2, 3}, ',')",
        "return select('#', pcall(error))",
        "return select(2, pcall(error, 'plain', 0))",
        "return select(2, pcall(function() local t = nil; return t.x end)):match(':1: (.*)')",
        "return #utf8.char(228, 8364)",
        "return 7 // 2 .. ' ' .. 7 % -3 .. ' ' .. 2^2",
    };
    ScriptTest::LuaTestState lua;
    for (const char* snippet : snippets) {
        const std::string peer = peerOutput(
            interpreter, std::string("io.write(tostring((function() ") + snippet + " end)()))");
        EXPECT_EQ(lua.eval(snippet), peer) << snippet;
    }
}

// The sandbox's pattern functions (each step of theirs looks for a cut at the time limit) and
// string.rep answer as the interpreter's do: results, captures, positions and messages.
TEST_F(LuaPeer, PatternFunctionsAgree)
{
    const char* const snippets[] = {
        "return table.concat({string.find('hello world', 'o w')}, ',')",
        "return table.concat({string.find('hello world', 'l+')}, ',')",
        "return table.concat({string.find('hello', 'l', -2)}, ',')",
        "return tostring(string.find('hello', 'l', 10))",
        "return table.concat({string.find('a.b', '.', 1, true)}, ',')",
        "return table.concat({string.find('abc', '')}, ',') .. ';' .. string.find('abc', '', 4)",
        "return table.concat({string.find('key = value', '(%w+)%s*=%s*(%w+)')}, ',')",
        "return table.concat({string.match('  trim  ', '^%s*(.-)%s*$')}, ',')",
        "return table.concat({string.match('hello', '()ll()')}, ',')",
        "return table.concat({string.match('f(a(b)c)d', '%b()')}, ',')",
        "return table.concat({string.match('THE (quick) fox', '%f[%a]%a+')}, ',')",
        "return table.concat({string.match('xaax', '(a)%1')}, ',')",
        "return tostring(string.match('abc', '^b'))",
        "return table.concat({string.match('[x]', '%[(.)%]')}, ',')",
        "return table.concat({string.match('2024-01-02', '(%d+)-(%d+)-(%d+)')}, ',')",
        "local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v "
        "end "
        "return table.concat(t, ',')",
        "local t = {} for w in string.gmatch('one two  three', '%a+') do t[#t + 1] = w end "
        "return table.concat(t, ',')",
        "local t = {} for p in string.gmatch('abc', '()') do t[#t + 1] = p end "
        "return table.concat(t, ',')",
        "return table.concat({string.gsub('hello world', 'o', '0')}, ',')",
        "return table.concat({string.gsub('hello world', '(%w+)', '<%1>', 1)}, ',')",
        "return table.concat({string.gsub('abc', '', '-')}, ',')",
        "return table.concat({string.gsub('$name is $age', '%$(%w+)', {name = 'Ann', age = 7})}, "
        "',')",
        "return table.concat({string.gsub('abc', '%w', function(c) return c:upper() .. '.' end)}, "
        "',')",
        "return table.concat({string.gsub('abc', 'b', '%%%0%%')}, ',')",
        "return table.concat({string.gsub('abc', '(b)', false and 1 or {b = false})}, ',')",
        "return select(2, pcall(string.find, 'a', '%'))",
        "return select(2, pcall(string.find, 'a', '[a'))",
        "return select(2, pcall(string.find, 'a', '(()'))",
        "return select(2, pcall(string.find, 'a', 'a)'))",
        "return select(2, pcall(string.find, 'a', '%1'))",
        "return select(2, pcall(string.find, 'a', '%f'))",
        "return select(2, pcall(string.find, 'a', '%b'))",
        "return select(2, pcall(string.find, 'a', string.rep('()', 33)))",
        "return select(2, pcall(string.match, string.rep('a', 300), string.rep('a?', 300)))",
        "return select(2, pcall(string.gsub, 'abc', '(b)', '%2'))",
        "return select(2, pcall(string.gsub, 'abc', 'b', '%x'))",
        "return select(2, pcall(string.gsub, 'abc', 'b', true))",
        "return select(2, pcall(string.gsub, 'abc', 'b', {b = {}}))",
        "return select(2, pcall(string.gmatch, 'abc'))",
        "return string.rep('ab', 3, ',') .. '|' .. string.rep('', 5) .. '|' .. string.rep('x', 0)",
        "return string.rep('', 5, '') .. '|' .. string.rep('', 3, '-') .. '|' .. string.rep('', "
        "-1)",
        "return select(2, pcall(string.rep, '', 'x'))",
        "return select(2, pcall(string.rep, '', 1.5))",
        "return select(2, pcall(string.rep, '', 2, {}))",
        "return select(2, pcall(string.rep))",
        "return select(2, pcall(string.rep, 'x', 0x7fffffff, 'x'))",
        "return string.rep(12, 2) .. string.rep('a', '2')",
    };
    ScriptTest::LuaTestState lua;
    for (const char* snippet : snippets) {
        const std::string peer = peerOutput(
            interpreter, std::string("io.write(tostring((function() ") + snippet + " end)()))");
        EXPECT_EQ(lua.eval(snippet), peer) << snippet;
    }
}

TEST_F(LuaPeer, PrintLinesAgreeWithTheInterpreterOutput)
{
    // Where the engine differs on purpose (an empty first part, no arguments) is tested with the
    // sandbox; these lines are plain Lua's.
    const char* const snippets[] = {
        "print('a', 'b')",
        "print(nil, 1)",
        "print(true, false, 'x y')",
        "print(setmetatable({}, {__tostring = function() return 'T' end}), 2)",
        "print(1.5, -0.0)",
    };
    ScriptTest::LuaTestState lua;
    UserApiTest::LogCapture log;
    for (const char* snippet : snippets) {
        std::string peer = peerOutput(interpreter, snippet);
        ASSERT_FALSE(peer.empty()) << snippet;
        peer.pop_back(); // its newline
        log.take();
        lua.eval(snippet);
        const std::vector<UserApiTest::LoggedLine> lines = log.take();
        ASSERT_EQ(lines.size(), 1u) << snippet;
        EXPECT_EQ(lines[0].text, peer) << snippet;
    }
}

} // namespace
