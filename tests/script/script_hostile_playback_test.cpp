// Hostile Quick Scripts of Run Script actions on the real playback thread: each case fires a
// trigger whose actions run it while the engine ticks. The engine keeps ticking (no gap of many
// script time limits: the bound leaves a loaded machine room, and an unbounded tick is seconds
// long or endless), a normal script run afterwards answers, the run's failure is logged, the
// process's memory peaks within the caps, deactivation ends in bounded time and the project
// saves and reopens whole. Each case records its longest tick gap, its peak memory growth and
// its log line (--gtest_output=xml).
#include "script/lua_controller.h"

#include "io/trigger_manager.h"

#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_action_type.h"
#include "model/trigger_directory.h"
#include "model/trigger_type.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/archive_directory.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include "user_api_log_capture.h"

#include "support/peak_memory.h"
#include "support/project_round_trip.h"
#include "support/test_time_scale.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace {

struct HostileScript
{
    const char* name;
    const char* source;
    // Run Script actions of the trigger, each with the source.
    int actions;
    // What the action's failure line holds (empty: the run does not fail).
    const char* logged;
};

const char timeLimit[] = "Script time limit of 1000 ms exceeded (ran ";

const HostileScript hostileScripts[] = {
    {"XpcallWithALoopingHandler",
     "xpcall(function() while true do end end, function() while true do end end)", 1, timeLimit},
    {"XpcallOfErrorWithALoopingHandler",
     "while true do xpcall(error, function() while true do end end) end", 1, timeLimit},
    {"XpcallWithASlowHandler",
     "xpcall(function() error('x') end, function() for i = 1, 1e9 do end end) "
     "while true do end",
     1, timeLimit},
    {"QuadraticPattern", "string.find(string.rep('a', 100000), '.-.-.-b')", 1, timeLimit},
    {"ExponentialPattern", "string.match(string.rep('a', 60000), '(.-)(.-)(.-)(.-)(.-)b')", 1,
     timeLimit},
    {"GsubOver60000Characters", "string.gsub(string.rep('a', 60000), '.-.-.-b', '')", 1, timeLimit},
    {"IndexAnsweringNumbersIntoAnApiLoop",
     "hash_table(setmetatable({}, {__index = rawlen}), 0) while true do end", 1, timeLimit},
    {"LoopingFinalizerOnGarbage",
     "for i = 1, 100 do setmetatable({}, {__gc = function() while true do end end}) end "
     "collectgarbage()",
     1, "Failed to run script error in __gc metamethod ("},
    {"ErroringFinalizerOnGarbage",
     "setmetatable({}, {__gc = function() error('finalizer', 0) end}) collectgarbage()", 1,
     "error in __gc metamethod (finalizer)"},
    {"LoopingFinalizerOnLiveObjects",
     "kept = {} for i = 1, 100 do kept[i] = setmetatable({}, {__gc = function() "
     "while true do end end}) end",
     1, ""},
    {"ErroringFinalizerOnLiveObjects",
     "local e = error kept = kept or {} "
     "kept[#kept + 1] = setmetatable({}, {__gc = function() e('finalizer', 0) end}) "
     "while true do end",
     1, timeLimit},
    // Trigger 3 takes the values; the queue refuses them past its bound.
    {"EnqueueTriggerFloodOf1MBStrings",
     "local s = string.rep('x', 1 << 20) for i = 1, 1000 do enqueue_trigger(3, s) end", 1,
     "Trigger queue full: "},
    {"ATriggerThatFiresItselfAndLoops",
     "if not stopped then enqueue_trigger(1) end while true do end", 1, timeLimit},
    {"TenQuickScriptsOnOneTrigger", "while true do end", 10, timeLimit},
    {"AHundredQuickScriptsOnOneTrigger", "while true do end", 100, timeLimit},
    // Names that leave the scripts' reach are refused, whether or not require is there at all;
    // the loop goes on until its limit.
    {"RequireTraversal",
     "while true do pcall(require, '../../../../../../../../etc/passwd') pcall(require, '..') end",
     1, timeLimit},
    // The normal run afterwards logs through log and its text through the string metatable.
    {"ReplacingLogAndTheStringMetatable",
     "pcall(function() getmetatable('').__index = {} end) "
     "pcall(function() string.format = nil end) log = print",
     1, "Cannot replace 'log': it belongs to the script API"},
};

class ScriptHostilePlaybackTest : public ::testing::TestWithParam<HostileScript>
{
protected:
    void SetUp() override
    {
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        Archive::ObjectId id = triggerDirectoryId;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(
            0, id, Archive::ObjectPtr<Archive::ArchiveDirectory<Trigger, 16u>>::create(), dbId);
        transaction.commit();
    }
    void TearDown() override
    {
        PlaybackAPI::stopEngine();
        PlaybackEngine::get().setTriggerManager(nullptr);
        TriggerManager::instance().deactivate();
        TriggerManager::instance().setScriptRunner(nullptr);
        LuaController::instance().shutdown();
        Archive::Database::destroy(dbId);
    }

    Archive::ObjectId addRunScript(const char* source)
    {
        auto action = Archive::ObjectPtr<TriggerAction>::create();
        TriggerActionData data;
        data.setType(ACTION_RUN_SCRIPT);
        data.text = QString::fromUtf8(source);
        data.target = Archive::INVALID_OBJECT; // a Quick Script, not a trigger script
        action->setData(data);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(18, id, action, dbId);
        transaction.commit();
        return id;
    }

    Archive::ObjectId addSoftTrigger(std::uint32_t number, const char* source, int actions)
    {
        std::vector<Archive::ObjectId> ids;
        for (int i = 0; i < actions; ++i)
            ids.push_back(addRunScript(source));
        auto trigger = Archive::ObjectPtr<Trigger>::create();
        trigger->setUserObjectId(UserObjectId(number, QString()));
        TriggerData data;
        data.setType(TRIGGER_SOFT_TRIGGER);
        trigger->setData(data);
        trigger->setEnabled(true);
        for (std::size_t i = 0; i < ids.size(); ++i)
            trigger->insertAction(ids[i], static_cast<int>(i));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        auto* directory = dynamic_cast<Archive::ArchiveDirectory<Trigger, 16u>*>(
            Archive::editObject(0, triggerDirectoryId, dbId).get());
        directory->add(trigger, id, dbId, number);
        transaction.commit();
        return id;
    }

    // The longest time between two engine ticks over `window`, read off the tick counter.
    static std::chrono::milliseconds longestTickGap(std::chrono::milliseconds window)
    {
        const PlaybackEngine& engine = PlaybackEngine::get();
        const auto start = std::chrono::steady_clock::now();
        auto lastChange = start;
        std::int32_t lastCount = engine.tickCount();
        std::chrono::steady_clock::duration longest{};
        for (auto now = start; now - start < window; now = std::chrono::steady_clock::now()) {
            const std::int32_t count = engine.tickCount();
            if (count != lastCount) {
                longest = std::max(longest, now - lastChange);
                lastChange = now;
                lastCount = count;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        longest = std::max(longest, std::chrono::steady_clock::now() - lastChange);
        return std::chrono::duration_cast<std::chrono::milliseconds>(longest);
    }

    std::vector<std::string> linesWith(const std::string& part)
    {
        for (UserApiTest::LoggedLine& line : log.take())
            seen.push_back(line.text);
        std::vector<std::string> found;
        for (const std::string& line : seen)
            if (line.find(part) != std::string::npos)
                found.push_back(line);
        return found;
    }

    std::string allSeen() const
    {
        std::string all;
        for (const std::string& line : seen)
            all += line + '\n';
        return all;
    }

    // The texts of the Quick Scripts of database `db`, in id order, and the number of triggers.
    static std::pair<std::vector<QString>, int> programmingOf(int db)
    {
        std::vector<QString> texts;
        for (Archive::ObjectIterator<TriggerAction> it(db); it.next();)
            texts.push_back(it.get()->data().text);
        int triggers = 0;
        for (Archive::ObjectIterator<Trigger> it(db); it.next();)
            ++triggers;
        return {texts, triggers};
    }

    int dbId = -1;
    UserApiTest::LogCapture log;
    std::vector<std::string> seen;
};

// What the process may grow by beyond the state's allocation ceiling and the trigger queue's
// bound on value text: threads, Qt, the allocator's slack; an AddressSanitizer build also
// keeps freed blocks in its quarantine (256 MB).
#ifdef __SANITIZE_ADDRESS__
constexpr std::int64_t memoryAllowanceKilobytes = (64 + 256) * 1024;
#else
constexpr std::int64_t memoryAllowanceKilobytes = 64 * 1024;
#endif

TEST_P(ScriptHostilePlaybackTest, TheEngineKeepsTicking)
{
    const HostileScript& c = GetParam();
    const Archive::ObjectId hostile = addSoftTrigger(1, c.source, c.actions);
    const Archive::ObjectId normal =
        addSoftTrigger(2, "log(('normal run %s'):format('answered'))", 1);
    addSoftTrigger(3, "return true", 1);
    const PeakMemory memory;
    LuaController& scripts = LuaController::instance();
    scripts.initialise();
    TriggerManager& triggers = TriggerManager::instance();
    triggers.activate();
    triggers.setScriptRunner(&scripts);
    PlaybackEngine::get().setTriggerManager(&triggers);
    PlaybackAPI::startEngine();
    PlaybackAPI::resumeTicks();

    triggers.enqueueTrigger(static_cast<int>(hostile), false, true);
    const std::chrono::milliseconds gap = longestTickGap(std::chrono::milliseconds(2500));
    // The measured gap, for the report (--gtest_output=xml).
    RecordProperty("longest_tick_gap_ms", int(gap.count()));
    EXPECT_LT(gap.count(), scaledTimeout(3000)) << "a tick's scripts share one time limit";
    if (*c.logged) {
        const std::vector<std::string> failures = linesWith(c.logged);
        ASSERT_FALSE(failures.empty()) << c.logged << "\n" << allSeen();
        RecordProperty("logged", failures.front());
    }

    QString error;
    EXPECT_TRUE(scripts.runCommandLine(QStringLiteral("stopped = true"), error))
        << error.toStdString();
    triggers.enqueueTrigger(static_cast<int>(normal), false, true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (linesWith("normal run answered").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(linesWith("normal run answered").size(), 1u);

    // Deactivation in the program's order: the script state first, then the engine and the
    // trigger manager.
    QElapsedTimer timer;
    timer.start();
    triggers.setScriptRunner(nullptr);
    scripts.shutdown();
    PlaybackAPI::stopEngine();
    PlaybackAPI::unloadProject();
    PlaybackEngine::get().setTriggerManager(nullptr);
    triggers.deactivate();
    EXPECT_LT(timer.elapsed(), scaledTimeout(5000)) << "deactivation ends in bounded time";

    const std::int64_t growth = memory.growthKilobytes();
    RecordProperty("peak_memory_growth_kb", int(growth));
    const std::int64_t caps =
        std::int64_t(LuaController::allocationCeiling + TriggerManager::queuedTextLimit) / 1024;
    EXPECT_LT(growth, caps + memoryAllowanceKilobytes);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const int reopened = saveAndReopenProject(dbId, folder.path());
    EXPECT_EQ(programmingOf(reopened), programmingOf(dbId)) << "nothing of the project is lost";
    Archive::Database::destroy(reopened);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptHostilePlaybackTest, ::testing::ValuesIn(hostileScripts),
                         [](const ::testing::TestParamInfo<HostileScript>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
