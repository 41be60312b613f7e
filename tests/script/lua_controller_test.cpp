#include "script/lua_controller.h"
#include "script/script_runtime_service.h"

#include "appengine/engine_service.h"

#include "archive/object_access.h"

#include "../model/array_database_fixture.h"
#include "user_api_log_capture.h"

#include "support/stepped_clock.h"
#include "support/test_time_scale.h"

#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_action_type.h"
#include "model/trigger_condition.h"
#include "model/trigger_condition_type.h"
#include "model/trigger_script.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

using UserApiTest::LoggedLine;

namespace {

class LuaControllerTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {16, 0xBFFFFFFFu, QStringLiteral("trigger"), 20},
            {17, 0xBFFFFFFFu, QStringLiteral("trigger_condition"), 20},
            {18, 0xBFFFFFFFu, QStringLiteral("trigger_action"), 20},
            {29, 0xBFFFFFFFu, QStringLiteral("trigger_script"), 40},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    void TearDown() override
    {
        engine().shutdown();
        ModelTest::ArrayDatabaseTest::TearDown();
    }

    static LuaController& engine() { return LuaController::instance(); }

    // Brings the time limit once a run of the engine's state (or its closing) is watched.
    std::thread reachLimitOnceWatched()
    {
        return clock.stepOnceWatched(engine().luaState(), LuaController::timeLimitMilliseconds);
    }

    Archive::ObjectId addScript(std::uint32_t number, const QString& name, const QString& source)
    {
        TriggerScript script;
        script.setUserObjectId(UserObjectId(number, name));
        script.setSource(source);
        return add(script);
    }

    Archive::ObjectId addTrigger(std::uint32_t number)
    {
        Trigger trigger;
        trigger.setUserObjectId(UserObjectId(number, QString()));
        return add(trigger);
    }

    Archive::ObjectId addRunScript(Archive::ObjectId trigger, const QString& text)
    {
        TriggerAction action;
        action.setTriggerId(trigger);
        TriggerActionData data;
        data.setType(ACTION_RUN_SCRIPT);
        data.text = text;
        action.setData(data);
        return add(action);
    }

    bool run(std::uint32_t array, Archive::ObjectId id)
    {
        return engine().run(array, id, nullptr, 7, "ACTION Run Script");
    }

    std::vector<LoggedLine> takeFrom(unsigned int category)
    {
        std::vector<LoggedLine> lines;
        for (LoggedLine& line : log.take())
            if (line.category == category)
                lines.push_back(line);
        return lines;
    }

    UserApiTest::LogCapture log;
    // The runs' time limit comes only when a test brings it, whatever the build's speed.
    SteppedClock::Scope clock{engine().watchdog()};
};

TEST_F(LuaControllerTest, CompileFailuresAreLoggedAndStoredOnce)
{
    const auto broken = addScript(4, QString(), QStringLiteral("x = = 1"));
    const auto trigger = addTrigger(12);
    const auto action = addRunScript(trigger, QStringLiteral("return ("));
    engine().initialise();
    const std::vector<LoggedLine> expected = {
        {6, 2,
         "SCRIPT: Failed to compile script 4 [Syntax Error: [Trigger Script 4]:1: unexpected "
         "symbol near '=']"},
        {6, 2,
         "SCRIPT: Failed to compile action Quick Script for trigger 12 [Syntax Error: [Quick "
         "Script]:1: unexpected symbol near <eof>]"}};
    EXPECT_EQ(log.take(), expected);
    EXPECT_FALSE(engine().isCompiled(29, broken));
    EXPECT_EQ(engine().compileError(18, action).left(14), QStringLiteral("Syntax Error: "));
    EXPECT_FALSE(run(29, broken));
    EXPECT_EQ(takeFrom(5),
              (std::vector<LoggedLine>{{5, 2, "ACTION Run Script: Script contains no code"}}));
}

TEST_F(LuaControllerTest, RunResultsAndLogLines)
{
    const auto zero = addScript(1, QStringLiteral("50% zero"), QStringLiteral("return 0"));
    const auto none = addScript(2, QString(), QStringLiteral("local x = 1"));
    const auto falsy = addScript(3, QString(), QStringLiteral("return false"));
    const auto failing = addScript(5, QString(), QStringLiteral("error({})"));
    engine().initialise();
    log.take();
    EXPECT_TRUE(run(29, zero));
    std::vector<LoggedLine> lines = takeFrom(5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, 3u);
    EXPECT_EQ(lines[0].text.rfind("ACTION Run Script: 50%% zero executed successfully in ", 0), 0u)
        << lines[0].text;
    EXPECT_FALSE(run(29, none));
    EXPECT_FALSE(run(29, falsy));
    log.take();
    EXPECT_FALSE(run(29, failing));
    EXPECT_EQ(takeFrom(5), (std::vector<LoggedLine>{
                               {5, 2,
                                "ACTION Run Script: Failed to run script (error object is a "
                                "table value)"}}));
    EXPECT_FALSE(run(29, 999));
    EXPECT_EQ(takeFrom(5),
              (std::vector<LoggedLine>{{5, 2, "ACTION Run Script: Script does not exist"}}));
    EXPECT_EQ(engine().currentTriggerNumber(), -1);
    engine().shutdown();
    EXPECT_FALSE(run(29, zero));
    EXPECT_EQ(takeFrom(5),
              (std::vector<LoggedLine>{{5, 2, "ACTION Run Script: Script does not exist"}}));
}

TEST_F(LuaControllerTest, HostileScriptsEndWithTheirTextAndTheNextRuns)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("made.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x\n");
    file.close();
    // Each run of these ends by its time limit when the clock reaches it, in a report of the
    // time the clock took; the other runs end by their own limit with a clock that stands.
    const std::string timeLimit = "Script time limit of 1000 ms exceeded (ran 1000 ms)";
    const struct
    {
        QString source;
        std::string text;
    } cases[] = {
        {"while true do end", timeLimit},
        {"while true do pcall(function() while true do end end) end", timeLimit},
        {"local s = 'x' while true do s = s .. s end", "not enough memory"},
        {"local s = string.rep('x', 1 << 30)", "not enough memory"},
        {"assert(load(string.dump(function() end)))",
         "attempt to load a binary chunk (mode is 't')"},
        {"os.execute('true')", "attempt to index a nil value (global 'os')"},
        {"assert(io.open('" + path + "'))", "Operation not permitted"},
        {"assert(io.lines('" + path + "'))", "Operation not permitted"},
        {"dofile('" + path + "')", "attempt to call a nil value (global 'dofile')"},
        {"require('os')", "module 'os' not found"},
        {"local function f() return 1 + f() end f()", "stack overflow"},
        // A message handler runs under the limit too, and neither xpcall nor pcall swallows it.
        {"xpcall(function() while true do end end, function() while true do end end)", timeLimit},
        {"while true do xpcall(error, function() while true do end end) end", timeLimit},
        {"xpcall(function() while true do end end, function() for i = 1, 1e9 do end end) "
         "while true do pcall(error) end",
         timeLimit},
        // Pattern matching is cut off inside its C call.
        {"string.find(string.rep('a', 100000), '.-.-.-b')", timeLimit},
        {"string.match(string.rep('a', 60000), '(.-)(.-)(.-)(.-)b')", timeLimit},
        {"pcall(string.gsub, string.rep('a', 60000), '.-.-.-b', '') while true do end", timeLimit},
        {"for w in string.gmatch(string.rep('a', 100000), '.-.-.-b') do end", timeLimit},
        {"string.gsub('ab', '.', function() return ('x'):rep(60000):find('.-.-.-b') end)",
         timeLimit},
        // The table library's loops through metamethods that are C functions meet the limit.
        {"local t = setmetatable({}, {__index = rawlen, __newindex = rawequal}) "
         "table.move(t, 1, 0x7ffffff0, 2)",
         timeLimit},
        {"table.sort(setmetatable({}, {__len = function() return 0x7ffffff0 end, "
         "__index = rawlen}))",
         timeLimit},
        {"table.insert(setmetatable({}, {__len = function() return 0x7ffffff0 end, "
         "__index = rawlen, __newindex = rawequal}), 1, 0)",
         timeLimit},
        // API loops read tables raw: an __index answering numbers cannot make them endless.
        {"local t = setmetatable({}, {__index = rawlen}) hash_table(t, 0) while true do end",
         timeLimit},
    };
    std::vector<Archive::ObjectId> ids;
    for (const auto& c : cases)
        ids.push_back(addScript(static_cast<std::uint32_t>(ids.size() + 1), QString(), c.source));
    const auto fine = addScript(99, QString(), QStringLiteral("return true"));
    engine().initialise();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        log.take();
        std::thread limit;
        if (cases[i].text == timeLimit)
            limit = reachLimitOnceWatched();
        EXPECT_FALSE(run(29, ids[i])) << cases[i].text;
        if (limit.joinable())
            limit.join();
        const std::vector<LoggedLine> lines = takeFrom(5);
        ASSERT_EQ(lines.size(), 1u) << cases[i].text;
        EXPECT_NE(lines[0].text.find(cases[i].text), std::string::npos) << lines[0].text;
        EXPECT_TRUE(run(29, fine))
            << "after " << cases[i].text << ": " << (log.take().empty() ? "" : "logged");
    }
}

TEST_F(LuaControllerTest, MemoryLimitIsStickyUntilTheNextActivation)
{
    const auto hoard =
        addScript(1, QString(), QStringLiteral("big = string.rep('x', 8300 * 1024) return true"));
    const auto small = addScript(2, QString(), QStringLiteral("return true"));
    engine().initialise();
    EXPECT_TRUE(run(29, hoard));
    log.take();
    EXPECT_FALSE(run(29, small));
    const std::vector<LoggedLine> lines = takeFrom(5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("KB] - script execution blocked"), std::string::npos);
    engine().shutdown();
    engine().initialise();
    EXPECT_TRUE(run(29, small));
}

TEST_F(LuaControllerTest, EditsRecompileAndDeletionsErase)
{
    const auto id = addScript(1, QString(), QStringLiteral("return false"));
    engine().initialise();
    TriggerScript before;
    before.setSource(QStringLiteral("return false"));
    TriggerScript after = before;
    after.setSource(QStringLiteral("return true"));
    EXPECT_FALSE(run(29, id));
    engine().onTriggerScriptChanged(id, &before, &after);
    EXPECT_TRUE(run(29, id));
    engine().onTriggerScriptChanged(id, &after, nullptr);
    EXPECT_FALSE(engine().isCompiled(29, id));
}

TEST_F(LuaControllerTest, TheRuntimeServiceCompilesAtStartAndFollowsCommits)
{
    const auto id = addScript(1, QString(), QStringLiteral("return false"));
    std::unique_ptr<EngineService> service = makeScriptRuntimeService();
    EngineProjectContext context;
    context.dbId = dbId;
    service->attach(6, context);
    EXPECT_TRUE(engine().isCompiled(29, id));
    {
        Archive::EditTransaction transaction(dbId);
        auto script = Archive::ObjectPtr<TriggerScript>::edit(id, dbId);
        script->setSource(QStringLiteral("return true"));
        transaction.commit();
    }
    EXPECT_TRUE(run(29, id));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(29, Archive::ConstObjectPtr<TriggerScript>::find(id, dbId), dbId);
        transaction.commit();
    }
    EXPECT_FALSE(engine().isCompiled(29, id));
    service->detach(31);
    EXPECT_EQ(engine().luaState(), nullptr);
}

int nestedRun(lua_State* L)
{
    lua_pushboolean(
        L, LuaController::instance().run(29, static_cast<std::uint32_t>(lua_tointeger(L, 1)),
                                         nullptr, 3, "CONDITION Script"));
    return 1;
}

TEST_F(LuaControllerTest, ARunFromInsideARunIsRefusedAndTheContextIsCleared)
{
    const auto inner = addScript(1, QString(), QStringLiteral("return true"));
    engine().initialise();
    lua_register(engine().luaState(), "nested", &nestedRun);
    lua_pushinteger(engine().luaState(), static_cast<lua_Integer>(inner));
    lua_setglobal(engine().luaState(), "innerId");
    log.take();
    const auto outerWithArgument =
        addScript(3, QString(), QStringLiteral("return nested(innerId)"));
    engine().onTriggerScriptChanged(
        outerWithArgument, nullptr,
        Archive::ConstObjectPtr<TriggerScript>::find(outerWithArgument).get());
    EXPECT_FALSE(run(29, outerWithArgument));
    const std::vector<LoggedLine> lines = takeFrom(5);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], (LoggedLine{5, 2,
                                    "CONDITION Script: Script run refused - a script is already "
                                    "running"}));
    EXPECT_EQ(engine().currentTriggerNumber(), -1);
    EXPECT_EQ(engine().currentEvent(), nullptr);
    EXPECT_TRUE(run(29, inner));
}

TEST_F(LuaControllerTest, SourcesWithOddBytesCompileOrAreRefused)
{
    const auto withNul = addScript(1, QString(), QString::fromUtf8("return 1\0 2", 11));
    const auto large = addScript(2, QString(), QString(1 << 20, QLatin1Char(' ')) + "return 1");
    const auto percent = addScript(3, QStringLiteral("%n%s"), QStringLiteral("x = = 1"));
    engine().initialise();
    EXPECT_FALSE(engine().isCompiled(29, withNul));
    EXPECT_TRUE(engine().isCompiled(29, large));
    EXPECT_EQ(engine().compileError(29, percent),
              QStringLiteral("Syntax Error: [%n%s]:1: unexpected symbol near '='"));
}

// The compile texts are the interpreter's own for load(source, name), with the chunk written
// as "[name]" instead of "[string \"name\"]".
TEST_F(LuaControllerTest, CompileTextsAgreeWithTheLuaInterpreter)
{
    const QString interpreter = QStandardPaths::findExecutable(QStringLiteral("lua5.3"));
    if (interpreter.isEmpty())
        GTEST_SKIP() << "lua5.3 is not installed (scripts/install-deps adds it)";
    const QString sources[] = {QStringLiteral("x = = 1"),     QStringLiteral("return ("),
                               QStringLiteral("local 1 = 2"), QStringLiteral("if x then"),
                               QStringLiteral("x = 'open"),   QStringLiteral("goto nowhere")};
    std::vector<Archive::ObjectId> ids;
    for (const QString& source : sources)
        ids.push_back(addScript(4 + static_cast<std::uint32_t>(ids.size()), QString(), source));
    engine().initialise();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const QString name = QStringLiteral("Trigger Script %1").arg(4 + i);
        QProcess peer;
        peer.start(interpreter, {QStringLiteral("-e"),
                                 QStringLiteral("io.write(select(2, load(%1, '%2')))")
                                     .arg(QStringLiteral("[==[%1]==]").arg(sources[i]), name)});
        ASSERT_TRUE(peer.waitForFinished(10000));
        QString expected = QString::fromUtf8(peer.readAllStandardOutput());
        expected.replace(QStringLiteral("[string \"%1\"]").arg(name),
                         QStringLiteral("[%1]").arg(name));
        EXPECT_EQ(engine().compileError(29, ids[i]), QStringLiteral("Syntax Error: ") + expected)
            << sources[i].toStdString();
    }
}

// Closing the state at deactivation runs its finalizers under the time limit: a looping one is
// cut off, the other pending ones of the script's tables are dropped, and one line says so.
TEST_F(LuaControllerTest, ShutdownCutsOffLoopingFinalizers)
{
    const auto hold =
        addScript(1, QString(),
                  QStringLiteral("kept = {} for i = 1, 1000 do kept[i] = setmetatable({}, {__gc = "
                                 "function() while true do end end}) end return true"));
    engine().initialise();
    EXPECT_TRUE(run(29, hold));
    log.take();
    std::thread limit = reachLimitOnceWatched();
    engine().shutdown();
    limit.join();
    EXPECT_EQ(engine().luaState(), nullptr);
    EXPECT_EQ(takeFrom(6), (std::vector<LoggedLine>{
                               {6, 2,
                                "SCRIPT: Finalizers cut off at the script time limit of 1000 ms "
                                "while closing the script state"}}));
}

// All trigger scripts share one state: what the libraries and the API give them cannot be
// replaced by one of them, whichever way it tries, while plain globals keep working.
TEST_F(LuaControllerTest, OneScriptCannotReplaceWhatTheApiGivesTheOthers)
{
    const struct
    {
        const char* source;
        const char* refused;
    } attempts[] = {
        {"log = function() end", "Cannot replace 'log': it belongs to the script API"},
        {"rawset(_G, 'log', print)", "Cannot replace 'log': it belongs to the script API"},
        {"string.find = nil", "Cannot change 'find': the tables of the script API are read-only"},
        {"getmetatable('').__index = {}", "attempt to index a boolean value"},
        {"package.loaded.string.find = nil",
         "Cannot change 'find': the tables of the script API are read-only"},
        {"require('string').upper = nil",
         "Cannot change 'upper': the tables of the script API are read-only"},
        {"rawset(string, 'find', nil)",
         "Cannot change 'find': the tables of the script API are read-only"},
        {"setmetatable(_G, nil)", "cannot change a protected metatable"},
        {"setmetatable(string, nil)", "cannot change a protected metatable"},
        {"getmetatable(Variant(1)).__index = nil", "attempt to index a boolean value"},
    };
    std::vector<Archive::ObjectId> ids;
    for (const auto& attempt : attempts)
        ids.push_back(addScript(static_cast<std::uint32_t>(ids.size() + 1), QString(),
                                QString::fromUtf8(attempt.source)));
    const auto count = addScript(
        30, QString(), QStringLiteral("counter = (counter or 0) + 1 return counter == 2"));
    const auto check = addScript(
        31, QString(),
        QStringLiteral("local n = 0 for k in pairs(string) do n = n + 1 end "
                       "assert(n > 10 and #string == 0) assert(('abc'):find('b') == 2) "
                       "assert(string.upper('a') == 'A' and type(log) == 'function') "
                       "assert(require('string') == string) log('still logging') return true"));
    engine().initialise();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        log.take();
        EXPECT_FALSE(run(29, ids[i])) << attempts[i].source;
        const std::vector<LoggedLine> lines = takeFrom(5);
        ASSERT_EQ(lines.size(), 1u) << attempts[i].source;
        EXPECT_NE(lines[0].text.find(attempts[i].refused), std::string::npos) << lines[0].text;
    }
    EXPECT_FALSE(run(29, count));
    EXPECT_TRUE(run(29, count)) << "a plain global lives on from run to run";
    log.take();
    EXPECT_TRUE(run(29, check));
    bool logged = false;
    for (const LoggedLine& line : log.take())
        logged = logged || line.text.find("still logging") != std::string::npos;
    EXPECT_TRUE(logged);
    // A second activation prepares the state again and keeps the guard.
    engine().initialise();
    EXPECT_FALSE(run(29, ids[0]));
    log.take();
    EXPECT_TRUE(run(29, check));
}

// A pattern match that stays within the limit gives the standard results, also when a gsub
// callback matches inside it and when a gmatch iterator is resumed.
TEST_F(LuaControllerTest, PatternFunctionsKeepTheirResults)
{
    const auto check = addScript(
        1, QString(),
        QStringLiteral(
            "local a, b, c = string.find('hello world', '(o)%s(w)') "
            "assert(a == 5 and b == 7 and c == 'o') "
            "assert(('key=val'):match('(%w+)=(%w+)') == 'key') "
            "local out = ('abc'):gsub('%w', function(ch) return ch:upper() .. ('xy'):find('y') "
            "end) assert(out == 'A2B2C2', out) "
            "local words = {} for w in ('one two three'):gmatch('%a+') do "
            "words[#words + 1] = w end assert(#words == 3 and words[3] == 'three') "
            "local ok, message = pcall(string.find, 'x', '%') "
            "assert(not ok and message:find('malformed pattern'), message) "
            "return true"));
    engine().initialise();
    log.take();
    EXPECT_TRUE(run(29, check)) << (log.take().empty() ? std::string() : log.take().front().text);
}

// Deactivation while a script loops: the loop ends at once, not at its time limit, and the
// state is gone afterwards.
std::atomic<bool> loopStarted{false};

int markStarted(lua_State*)
{
    loopStarted = true;
    return 0;
}

TEST_F(LuaControllerTest, ShutdownEndsARunawayScript)
{
    const auto loop = addScript(1, QString(), QStringLiteral("started() while true do end"));
    engine().initialise();
    lua_register(engine().luaState(), "started", &markStarted);
    loopStarted = false;
    log.take();
    std::future<bool> result = std::async(std::launch::async, [&] { return run(29, loop); });
    // Shut down only once the loop runs: the engine's lock is then held by the other thread.
    while (!loopStarted)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine().shutdown();
    // The clock stands: only the shutdown can end the loop.
    ASSERT_EQ(result.wait_for(scaledTimeout(std::chrono::seconds(20))), std::future_status::ready);
    EXPECT_FALSE(result.get());
    EXPECT_EQ(engine().luaState(), nullptr);
    const std::vector<LoggedLine> lines = takeFrom(5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text,
              "ACTION Run Script: Failed to run script Script run aborted by shutdown");
    EXPECT_FALSE(run(29, loop)) << "no state until the next activation";
    EXPECT_EQ(takeFrom(5),
              (std::vector<LoggedLine>{{5, 2, "ACTION Run Script: Script does not exist"}}));
}

} // namespace
