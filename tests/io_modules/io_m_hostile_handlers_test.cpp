// Hostile module handlers on the real IO-module thread while the real playback engine ticks:
// each case runs in a 0 ms timer's handler of one module beside a normal module whose 100 ms
// timer prints. The engine keeps its pace, the other module's timer keeps ringing, the runtime
// answers afterwards, the failure is logged, the process's memory peaks within the caps,
// deactivation ends in bounded time and the project saves and reopens whole. Each case records
// its longest tick gap, its peak memory growth and its log line (--gtest_output=xml).
#include "io_m_instance_fixture.h"

#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "io/trigger_event.h"
#include "io/trigger_manager.h"
#include "io_modules/io_m_script_guard.h"
#include "io_modules/io_modules_api.h"

#include "archive/object_iterator.h"

#include "support/peak_memory.h"
#include "support/project_round_trip.h"
#include "support/test_time_scale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct HostileCase
{
    const char* name;
    // The body of the hostile handler; `timers` 0 ms timers run it. PORT stands for the port of
    // a peer on 127.0.0.1 (one of the module's properties) that accepts and never reads.
    const char* body;
    int timers;
    // A part of the line the failure is logged with (category "Trigger"): the handler's own
    // error line ("Error calling Timer timeout handler: ..."), or the collector's, which names
    // the module.
    const char* logged;
};

const char timeLimit[] = "IO module script exceeded its time limit (ran ";

const HostileCase hostileCases[] = {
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
     "local u = iomodules.net.UdpSocket.new() "
     "u:write_datagram_bytes(setmetatable({}, {__index = rawlen}), '127.0.0.1', 9) "
     "while true do end",
     1, timeLimit},
    {"IndexAnsweringNumbersIntoStreamWriteBytes",
     "if not sock then sock = iomodules.net.TcpSocket.new() sock:connect('127.0.0.1', PORT, 0) "
     "end sock:write_bytes(setmetatable({}, {__index = rawlen})) while true do end",
     1, timeLimit},
    {"IndexAnsweringNumbersIntoAPayload",
     "iomodules.Payload.new().bytes = setmetatable({}, {__index = rawlen}) while true do end", 1,
     timeLimit},
    {"LoopingFinalizerOnGarbage",
     "for i = 1, 100 do setmetatable({}, {__gc = function() while true do end end}) end", 1,
     "Error collecting garbage of IO module Hostile: error in __gc metamethod (IO module "
     "script exceeded its time limit (ran "},
    {"ErroringFinalizerOnGarbage",
     "local e = error setmetatable({}, {__gc = function() e('finalizer', 0) end}) "
     "while true do end",
     1, "error in __gc metamethod (finalizer)"},
    {"LoopingFinalizerOnLiveObjects",
     "if not kept then kept = {} for i = 1, 100 do kept[i] = setmetatable({}, {__gc = function() "
     "while true do end end}) end end while true do end",
     1, timeLimit},
    {"ErroringFinalizerOnLiveObjects",
     "local e = error kept = kept or {} "
     "kept[#kept + 1] = setmetatable({}, {__gc = function() e('finalizer', 0) end}) "
     "while true do end",
     1, timeLimit},
    {"OneEndlessZeroTimer", "while true do end", 1, timeLimit},
    {"TwentyEndlessZeroTimers", "while true do end", 20, timeLimit},
    {"HundredEndlessZeroTimers", "while true do end", 100, timeLimit},
    // The loader refuses every name that leaves the package; the loop goes on until its limit.
    {"RequireTraversal",
     "while true do pcall(require, '../../../../../../../../etc/passwd') "
     "pcall(require, '..') pcall(require, '/etc/hostname') end",
     1, timeLimit},
    {"SocketWriteFloodToAHostThatDoesNotRead",
     "if not sock then sock = iomodules.net.TcpSocket.new() sock:connect('127.0.0.1', PORT, 0) "
     "end local big = string.rep('x', 1 << 20) while true do sock:write_string(big) end",
     1, "Stream write refused: "},
    // Trigger 5 of the project takes the values; the queue refuses them past its bound.
    {"EnqueueTriggerFloodOf1MBStrings",
     "local s = string.rep('x', 1 << 20) for i = 1, 1000 do controller.enqueue_trigger(5, s) end",
     1, "Trigger queue full: "},
    // The module's string metatable and string table stay as they are (and each module has a
    // state of its own: the other module's print and strings are untouched anyway).
    {"ReplacingPrintAndTheStringMetatable",
     "pcall(function() getmetatable('').__index = {} end) "
     "pcall(function() string.format = nil end) print = function() end "
     "assert(('%d'):format(1) == '1') while true do end",
     1, timeLimit},
};

class IoMHostileHandlersTest : public IoMInstanceFixture,
                               public ::testing::WithParamInterface<HostileCase>
{
protected:
    static std::string hostileScript(const HostileCase& c)
    {
        return std::string("timers = {} for i = 1, ") + std::to_string(c.timers) +
               " do local t = iomodules.Timer.new() t.interval = 0 "
               "t.timeout_handler = function() " +
               c.body + " end t:start() timers[i] = t end";
    }

    // The modules and instances of database `db`: package names with their instance counts.
    static std::vector<std::string> modulesOf(int db)
    {
        std::vector<std::string> found;
        for (Archive::ObjectIterator<IoModule> it(db); it.next();)
            found.push_back(it.get()->package().name.toStdString() + " " +
                            it.get()->package().uuid.toString().toStdString());
        int instances = 0;
        for (Archive::ObjectIterator<IoMInstance> it(db); it.next();)
            ++instances;
        found.push_back(std::to_string(instances) + " instances");
        return found;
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
};

const IoMTemplateSet noTemplates{{}, {}, {"Ask"}, {}, {}, 100};

// What the process may grow by beyond the two module states' caps, a stream's unsent bytes and
// the trigger queue's value text: threads, Qt, the allocator's slack; an AddressSanitizer build
// also keeps freed blocks in its quarantine (256 MB).
#ifdef __SANITIZE_ADDRESS__
constexpr std::int64_t memoryAllowanceKilobytes = (64 + 256) * 1024;
#else
constexpr std::int64_t memoryAllowanceKilobytes = 64 * 1024;
#endif
constexpr std::int64_t streamUnsentKilobytes = 8 * 1024;

const char canaryScript[] = R"(
    local t = iomodules.Timer.new()
    t.interval = 100
    t.timeout_handler = function() print('canary') end
    t:start()
    keep = t
    instance:action('Ask').handler = function() print('answered') end
)";

TEST_P(IoMHostileHandlersTest, TheShowGoesOn)
{
    const HostileCase& c = GetParam();
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    std::string script = hostileScript(c);
    for (std::size_t at = script.find("PORT"); at != std::string::npos; at = script.find("PORT"))
        script.replace(at, 4, std::to_string(silent.serverPort()));
    const auto canary = addInstanceModule(canaryScript, noTemplates, {2, 7, 0}, "Canary");
    const auto canaryInstance = addInstance(canary, 1, QStringLiteral("Canary"));
    const auto hostile = addInstanceModule(script.c_str(), noTemplates, {2, 7, 0}, "Hostile");
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<IoModule>(hostile, dbId)
            ->setPropertyValues({{QStringLiteral("Server"), QStringLiteral("127.0.0.1")}});
        transaction.commit();
    }
    addInstance(hostile, 2, QStringLiteral("Hostile"));
    addTrigger(5, TRIGGER_SOFT_TRIGGER, nullptr, {}, {});
    TriggerManager::instance().activate();
    const PeakMemory memory;
    startService();
    IoM::start();
    IoM::heartbeat();

    PlaybackEngine& engine = PlaybackEngine::get();
    engine.setIoModuleRuntime(service->ioModuleRuntime());
    PlaybackAPI::startEngine();
    PlaybackAPI::resumeTicks();
    // Ticks keep their 60 ms period: the bound leaves a loaded machine room and stays below the
    // handler's 1 s limit, which a tick waiting for the IO thread without a bound would take.
    const std::chrono::milliseconds gap = longestTickGap(std::chrono::milliseconds(3000));
    // The measured gap, for the report (--gtest_output=xml).
    RecordProperty("longest_tick_gap_ms", int(gap.count()));
    EXPECT_LT(gap.count(), scaledTimeout(800))
        << "the engine waits for the IO thread only within a bound";
    EXPECT_GE(linesWith("canary").size(), 2u) << "the other module's timer keeps ringing";
    std::vector<std::string> failures = linesWith(c.logged);
    std::vector<std::string> seen = lines();

    // A normal handler answers afterwards.
    clearLines();
    TriggerEvent event;
    IoM::performAction(ioData(typeId(noTemplates, 18, 0), canaryInstance), event);
    for (int i = 0; i < 100 && linesWith("answered").empty(); ++i)
        IoM::heartbeat();
    EXPECT_EQ(linesWith("answered").size(), 1u);

    QElapsedTimer timer;
    timer.start();
    PlaybackAPI::stopEngine();
    engine.setIoModuleRuntime(nullptr);
    service->detach(31);
    service.reset();
    EXPECT_LT(timer.elapsed(), scaledTimeout(5000)) << "deactivation ends in bounded time";
    for (const std::string& line : linesWith(c.logged))
        failures.push_back(line);
    for (const std::string& line : lines())
        seen.push_back(line);
    ASSERT_FALSE(failures.empty()) << c.logged << "\n" << ::testing::PrintToString(seen);
    RecordProperty("logged", failures.front());

    const std::int64_t growth = memory.growthKilobytes();
    RecordProperty("peak_memory_growth_kb", int(growth));
    const std::int64_t caps =
        std::int64_t(2 * IoMScriptGuard::defaultMemoryLimit + TriggerManager::queuedTextLimit) /
            1024 +
        streamUnsentKilobytes;
    EXPECT_LT(growth, caps + memoryAllowanceKilobytes);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const int reopened = saveAndReopenProject(dbId, folder.path());
    EXPECT_EQ(modulesOf(reopened), modulesOf(dbId)) << "nothing of the project is lost";
    Archive::Database::destroy(reopened);
}

INSTANTIATE_TEST_SUITE_P(Cases, IoMHostileHandlersTest, ::testing::ValuesIn(hostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

// Closing the project while a module keeps the runtime thread busy, opening another and quitting:
// each case's module runs in 0 ms timers beside the canary, on the real playback and IO threads,
// and its action and broadcast handlers never return. Closing follows the program's own order,
// ends within the bound, drops what is still queued with one log line and leaves nothing
// running; the saved project reopens and closes the same way; a process of its own plays it,
// closes and exits with 0.
struct StopCase
{
    const char* name;
    // The body of the 0 ms timers' handler.
    const char* body;
    int timers;
    // Actions the test posts to the module's endless action handler just before closing.
    int floodActions;
};

const StopCase stopCases[] = {
    {"ZeroTimerThatNeverReturns", "while true do end", 1, 0},
    {"HundredZeroTimersThatNeverReturn", "while true do end", 100, 0},
    {"RequireTraversal",
     "while true do pcall(require, '../../../../../../../../etc/passwd') pcall(require, '..') end",
     1, 0},
    // Each broadcast comes back through the trigger manager as a request for the endless
    // broadcast handler, and the test adds thousands of actions.
    {"ThousandsOfPostedEvents", "for i = 1, 5000 do instance:broadcast({i}) end while true do end",
     1, 5000},
};

// The safety net on closing. Closing ends once the handler running at the close has reached its
// 1 s limit and the cleanup handlers and finalizers their shared one (about 1 s in all, recorded
// as closing_ms); the net leaves a host that stalls on memory or processors room.
constexpr int closingBoundMs = 15000;

class IoMHostileStopTest : public IoMInstanceFixture, public ::testing::WithParamInterface<StopCase>
{
protected:
    static std::string stopScript(const StopCase& c)
    {
        return std::string("timers = {} for i = 1, ") + std::to_string(c.timers) +
               " do local t = iomodules.Timer.new() t.interval = 0 "
               "t.timeout_handler = function() " +
               c.body +
               " end t:start() timers[i] = t end "
               "instance:action('Ask').handler = function() while true do end end "
               "instance.broadcast_event = function() while true do end end";
    }

    // The project of the fixture with the canary and the case's module.
    void addModules(const StopCase& c)
    {
        const auto canary = addInstanceModule(canaryScript, noTemplates, {2, 7, 0}, "Canary");
        addInstance(canary, 1, QStringLiteral("Canary"));
        const auto hostile =
            addInstanceModule(stopScript(c).c_str(), noTemplates, {2, 7, 0}, "Hostile");
        addInstance(hostile, 2, QStringLiteral("Hostile"));
        hostileAction = addIoAction(ioData(typeId(noTemplates, 18, 0), 2));
    }

    // Activation as the program does it, on the default database, and play until the module's
    // handler has been stopped at its limit once.
    void openAndPlay(int db)
    {
        Archive::Database::setDefaultId(db);
        TriggerManager& triggers = TriggerManager::instance();
        triggers.activate();
        service = makeIoModuleRuntimeService();
        EngineProjectContext context;
        context.dbId = db;
        context.ioModulesFolder = modulesFolder;
        service->attach(6, context);
        IoM::heartbeat();
        PlaybackEngine& engine = PlaybackEngine::get();
        engine.setTriggerManager(&triggers);
        engine.setIoModuleRuntime(service->ioModuleRuntime());
        PlaybackAPI::startEngine();
        PlaybackAPI::resumeTicks();
        const auto deadline =
            std::chrono::steady_clock::now() + scaledTimeout(std::chrono::seconds(20));
        while (linesWith(timeLimit).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(linesWith(timeLimit).empty()) << ::testing::PrintToString(lines());
    }

    // Deactivation in the program's order, while the window keeps asking for the module action's
    // description and issues (as the trigger list does when it repaints); the milliseconds it
    // took.
    qint64 close(int db, int floodActions)
    {
        TriggerEvent event;
        for (int i = 0; i < floodActions; ++i)
            IoM::performAction(ioData(typeId(noTemplates, 18, 0), 2), event);
        const IoMObjectKey key{static_cast<std::uint32_t>(db), 18, hostileAction};
        QTimer window;
        int asked = 0;
        QObject::connect(&window, &QTimer::timeout, [&asked, key] {
            if (++asked > 1000)
                return;
            IoM::getTriggerConditionActionDescription(key);
            IoM::getTriggerConditionActionIssues(key);
        });
        window.start(0);
        QElapsedTimer timer;
        timer.start();
        PlaybackAPI::stopEngine();
        PlaybackAPI::unloadProject();
        PlaybackEngine& engine = PlaybackEngine::get();
        engine.setTriggerManager(nullptr);
        engine.setIoModuleRuntime(nullptr);
        TriggerManager::instance().deactivate();
        service->detach(31);
        const qint64 took = timer.elapsed();
        window.stop();
        service.reset();
        return took;
    }

    // Closes `db` within the bound; afterwards the runtime is gone and nothing more is logged.
    void closeWithinBound(int db, int floodActions)
    {
        const qint64 took = close(db, floodActions);
        RecordProperty("closing_ms", int(took));
        EXPECT_LT(took, scaledTimeout(closingBoundMs)) << "closing ends within the bound";
        EXPECT_FALSE(IoM::isActive());
        const std::vector<std::string> dropped = linesWith("IO module runtime stopped: ");
        if (floodActions > 0)
            EXPECT_EQ(dropped.size(), 1u) << "what was queued is dropped with one line";
        else
            EXPECT_LE(dropped.size(), 1u);
        const std::size_t written = lines().size();
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        QCoreApplication::processEvents();
        EXPECT_EQ(lines().size(), written) << "nothing runs after the close";
        clearLines();
    }

    Archive::ObjectId hostileAction = Archive::INVALID_OBJECT;
};

TEST_P(IoMHostileStopTest, ClosingOpeningAnotherAndQuittingEndInTime)
{
    const StopCase& c = GetParam();
    // Quitting: a process of its own opens the project, plays, closes as the program does on
    // quit, and exits; an answer left broken or a thread left running ends it otherwise.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            addModules(c);
            openAndPlay(dbId);
            close(dbId, c.floodActions);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    addModules(c);
    openAndPlay(dbId);
    closeWithinBound(dbId, c.floodActions);

    // Opening another project: the saved copy of this one, which holds the same module.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const int reopened = saveAndReopenProject(dbId, folder.path());
    openAndPlay(reopened);
    closeWithinBound(reopened, c.floodActions);
    Archive::Database::setDefaultId(dbId);
    Archive::Database::destroy(reopened);
}

INSTANTIATE_TEST_SUITE_P(Cases, IoMHostileStopTest, ::testing::ValuesIn(stopCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
