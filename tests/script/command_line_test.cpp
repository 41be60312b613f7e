// Command lines against the active project: the refusals without a project and past the memory
// limit, load and run failures with their log lines and error texts, the parser loaded once,
// the echo with "%" doubled, text-only loading, and the run context cleared afterwards.
#include "user_api_log_capture.h"

#include "script/lua_controller.h"

#include "../model/array_database_fixture.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

namespace CommandLineTests {

using UserApiTest::LoggedLine;

class CommandLineTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {16, 0xBFFFFFFFu, QStringLiteral("trigger"), 20},
            {17, 0xBFFFFFFFu, QStringLiteral("trigger_condition"), 20},
            {18, 0xBFFFFFFFu, QStringLiteral("trigger_action"), 20},
            {29, 0xBFFFFFFFu, QStringLiteral("trigger_script"), 20},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    void SetUp() override
    {
        ModelTest::ArrayDatabaseTest::SetUp();
        engine().shutdown();
    }

    void TearDown() override
    {
        engine().shutdown();
        ModelTest::ArrayDatabaseTest::TearDown();
    }

    static LuaController& engine() { return LuaController::instance(); }

    // The command-line lines (category 6, level 1) logged since the last call.
    std::vector<std::string> lines()
    {
        std::vector<std::string> texts;
        for (const LoggedLine& line : log.take())
            if (line.category == 6 && line.level == 1)
                texts.push_back(line.text);
        return texts;
    }

    UserApiTest::LogCapture log;
};

TEST_F(CommandLineTest, NoProjectLeavesTheErrorAlone)
{
    QString error = QStringLiteral("before");
    EXPECT_FALSE(engine().runCommandLine(QStringLiteral("x = 1"), error));
    EXPECT_FALSE(engine().runCommandLineParser(QStringLiteral("function parse() end"),
                                               QStringLiteral("x"), error));
    EXPECT_EQ(error, QStringLiteral("before"));
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"COMMANDLINE: Failed to run script - no project loaded",
                                        "COMMANDLINE: Failed to run script - no project loaded"}));
}

TEST_F(CommandLineTest, InputsRunLoadFailAndRaise)
{
    engine().initialise();
    lines();
    QString error;
    EXPECT_TRUE(engine().runCommandLine(QStringLiteral("answer = 6 * 7"), error));
    EXPECT_EQ(lines(), (std::vector<std::string>{"COMMANDLINE: answer = 6 * 7"}));
    EXPECT_TRUE(engine().runCommandLine(QStringLiteral("assert(answer == 42 and "
                                                       "get_timeline ~= nil and WKQ8 == 118)"),
                                        error));
    lines();

    EXPECT_FALSE(engine().runCommandLine(QStringLiteral("x = = 1"), error));
    EXPECT_EQ(error, QStringLiteral("Script failed to load"));
    std::vector<std::string> logged = lines();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0], "COMMANDLINE: x = = 1");
    EXPECT_EQ(logged[1].rfind("COMMANDLINE: Failed to load script [", 0), 0u) << logged[1];

    EXPECT_FALSE(engine().runCommandLine(QStringLiteral("error('50% off', 0)"), error));
    EXPECT_EQ(error, QStringLiteral("50% off"));
    EXPECT_EQ(lines(), (std::vector<std::string>{"COMMANDLINE: error('50%% off', 0)",
                                                 "COMMANDLINE: Error in input [50%% off]"}));
    EXPECT_FALSE(engine().runCommandLine(QStringLiteral("error({})"), error));
    EXPECT_EQ(error, QStringLiteral("Unknown error"));
    lines();
}

// The local event of a command line is the run context only while it runs.
TEST_F(CommandLineTest, TheRunContextIsClearedOnEveryExit)
{
    engine().initialise();
    QString error;
    for (const char* input : {"seen = get_trigger_number()", "x = = 1", "error('no')"}) {
        engine().runCommandLine(QString::fromLatin1(input), error);
        EXPECT_EQ(engine().currentEvent(), nullptr) << input;
    }
    EXPECT_TRUE(engine().runCommandLine(QStringLiteral("assert(seen == nil)"), error))
        << error.toStdString();
}

// Precompiled chunks are refused; NUL bytes in an input are no crash.
TEST_F(CommandLineTest, OnlyTextIsLoaded)
{
    engine().initialise();
    lua_State* L = luaL_newstate();
    luaL_loadstring(L, "marker = 1");
    QByteArray chunk;
    lua_dump(
        L,
        [](lua_State*, const void* p, std::size_t n, void* ud) {
            static_cast<QByteArray*>(ud)->append(static_cast<const char*>(p), int(n));
            return 0;
        },
        &chunk, 0);
    lua_close(L);
    QString error;
    EXPECT_FALSE(engine().runCommandLine(QString::fromLatin1(chunk), error));
    EXPECT_EQ(error, QStringLiteral("Script failed to load"));
    EXPECT_FALSE(
        engine().runCommandLineParser(QString::fromLatin1(chunk), QStringLiteral("x"), error));
    EXPECT_EQ(error, QStringLiteral("Script failed to load"));
    EXPECT_FALSE(engine().runCommandLine(QString::fromLatin1("x = 1\0y", 7), error));
    EXPECT_TRUE(engine().runCommandLine(QStringLiteral("assert(marker == nil)"), error));
}

TEST_F(CommandLineTest, ParserIsLoadedOnceUntilShutdown)
{
    engine().initialise();
    lines();
    QString error;
    EXPECT_FALSE(
        engine().runCommandLineParser(QStringLiteral("x = = 1"), QStringLiteral("a"), error));
    EXPECT_EQ(error, QStringLiteral("Script failed to load"));
    EXPECT_FALSE(engine().runCommandLineParser(QStringLiteral("error('boom', 0)"),
                                               QStringLiteral("a"), error));
    EXPECT_EQ(error, QStringLiteral("Script failed to run"));
    std::vector<std::string> logged = lines();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1], "COMMANDLINE: Failed to run script [boom]");

    EXPECT_FALSE(
        engine().runCommandLineParser(QStringLiteral("local x = 1"), QStringLiteral("a"), error));
    EXPECT_EQ(error, QStringLiteral("No parse() function"));
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"COMMANDLINE: Script loaded",
                                        "COMMANDLINE: Could not find a valid parser function"}));
    // The loaded parser stays: this one is ignored, so parse is still missing.
    EXPECT_FALSE(engine().runCommandLineParser(QStringLiteral("function parse(s) got = s end"),
                                               QStringLiteral("a"), error));
    EXPECT_EQ(error, QStringLiteral("No parse() function"));

    engine().shutdown();
    engine().initialise();
    lines();
    EXPECT_TRUE(engine().runCommandLineParser(
        QStringLiteral("function parse(s) if s == 'bad' then error('no: ' .. s, 0) end "
                       "got = s end"),
        QStringLiteral("1% more"), error));
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"COMMANDLINE: Script loaded", "COMMANDLINE: 1%% more"}));
    EXPECT_TRUE(engine().runCommandLineParser(QStringLiteral("function parse() end"),
                                              QStringLiteral("again"), error));
    EXPECT_TRUE(engine().runCommandLine(QStringLiteral("assert(got == 'again')"), error));
    EXPECT_FALSE(engine().runCommandLineParser(QString(), QStringLiteral("bad"), error));
    EXPECT_EQ(error, QStringLiteral("no: bad"));
    lines();
}

TEST_F(CommandLineTest, MemoryPastTheLimitIsRefused)
{
    engine().initialise();
    QString error;
    ASSERT_TRUE(
        engine().runCommandLine(QStringLiteral("hold = string.rep('x', 8193 * 1024)"), error))
        << error.toStdString();
    lines();
    EXPECT_FALSE(engine().runCommandLine(QStringLiteral("x = 1"), error));
    EXPECT_EQ(error, QStringLiteral("Out of memory"));
    EXPECT_FALSE(engine().runCommandLineParser(QStringLiteral("function parse() end"),
                                               QStringLiteral("x"), error));
    const std::vector<std::string> logged = lines();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].rfind("COMMANDLINE: Already exceeded script memory limits [", 0), 0u);
}

} // namespace CommandLineTests
