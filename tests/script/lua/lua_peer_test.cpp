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
