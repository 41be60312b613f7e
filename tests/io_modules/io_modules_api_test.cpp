// The facade and the runtime manager on their thread: the lifecycle, the requests before
// initialisation, module loading with its logged failures, the events and apply-changes.
#include "io_m_runtime_fixture.h"
#include "io_m_wait.h"

#include "io_modules/io_modules_api.h"
#include "model/trigger.h"
#include "model/trigger_type.h"

#include "archive/array_transponder.h"

#include "zelkor_core/debug_print.h"

#include <QThread>
#include <QThreadStorage>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

std::vector<std::string>& printed()
{
    static std::vector<std::string> all;
    return all;
}

void recordPrint(const char* text)
{
    printed().push_back(text);
}

class IoMFacadeTest : public IoMRuntimeFixture
{
protected:
    ~IoMFacadeTest() override { IoM::shutdown(); }

    // Initialised with the project's modules loaded.
    void initialise()
    {
        IoM::initialise(modulesFolder, QStringLiteral("cert.pem"), QStringLiteral("cert.pem"));
        IoM::heartbeat();
    }

    // Records committed changes of the modules array the way the engine service does.
    void watchModules()
    {
        watch = std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<IoModule>(), dbId);
        watch->callback = [](const Archive::ArrayChangeSignal& signal) {
            IoM::recordChange(signal);
        };
    }

    std::unique_ptr<Archive::ArrayTransponder> watch;
};

TEST_F(IoMFacadeTest, RequestsBeforeInitialisationPrintOnceAndAnswerEmpty)
{
    printed().clear();
    const DebugPrintWriter previous = setDebugPrintWriter(&recordPrint);
    IoM::shutdown();
    IoM::timeChanged();
    EXPECT_TRUE(IoM::getTriggerConditionActionDescription({0, 16, 1}).isNull());
    EXPECT_TRUE(IoM::getTriggerConditionActionIssues({0, 16, 1}).isEmpty());
    EXPECT_TRUE(IoM::getStatusOfInstances().empty());
    IoM::netUp(1);
    IoM::netDown(1);
    IoM::setCloudConnected(1);
    IoM::applyChanges();
    EXPECT_FALSE(IoM::isActive());
    setDebugPrintWriter(previous);
    EXPECT_EQ(printed(),
              (std::vector<std::string>{
                  "IoM::timeChanged() called before IoM intialised\n",
                  "IoM::getTriggerConditionActionDescription() called before IoM "
                  "intialised\n",
                  "IoM::getTriggerConditionActionIssues() called before IoM intialised\n",
                  "IoM::getStatusOfInstances() called before IoM intialised\n"}));
}

TEST_F(IoMFacadeTest, InitialiseShutdownAndInitialiseAgain)
{
    EXPECT_FALSE(IoM::isActive());
    addModule("print('loaded ' .. module.name) module.cleanup = function() print('cleanup') end");
    initialise();
    EXPECT_TRUE(IoM::isActive());
    EXPECT_EQ(IoM::sslKeyPath(), IoM::sslCertificatePath());
    IoM::refresh(1234);
    EXPECT_EQ(IoM::time(), 1234);
    IoM::shutdown();
    EXPECT_FALSE(IoM::isActive());
    EXPECT_EQ(lines(), (std::vector<std::string>{"5 loaded Test module", "5 cleanup"}));
    clearLines();
    initialise();
    EXPECT_TRUE(IoM::isActive());
    EXPECT_EQ(IoM::time(), 0);
    IoM::shutdown();
    EXPECT_EQ(lines(), (std::vector<std::string>{"5 loaded Test module", "5 cleanup"}));
}

// A value of the runtime thread's own storage, which the thread destroys as it ends, after the
// manager is gone; slow to destroy, it keeps the thread ending well after the manager.
struct SlowThreadEnd
{
    ~SlowThreadEnd()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ended = true;
    }
    static inline std::atomic<bool> ended{false};
    static inline std::atomic<QThread*> thread{nullptr};
};

QThreadStorage<SlowThreadEnd*>& slowThreadEnds()
{
    static QThreadStorage<SlowThreadEnd*> storage;
    return storage;
}

// A log sink that, on the runtime thread's print "mark", gives that thread a slow end.
void markRuntimeThread(unsigned int, long, const char* text, void*)
{
    if (std::string(text).rfind("mark", 0) != 0 || slowThreadEnds().hasLocalData())
        return;
    slowThreadEnds().setLocalData(new SlowThreadEnd);
    SlowThreadEnd::thread = QThread::currentThread();
}

// What the runtime thread still does after its manager is gone (its deferred deletes, its
// thread-local data, its event dispatcher) ends before shutdown returns: the caller may go on
// to destroy what the thread used (the application object, at exit).
TEST_F(IoMFacadeTest, ShutdownReturnsOnceTheRuntimeThreadHasEnded)
{
    SlowThreadEnd::ended = false;
    addModule("print('mark')");
    addLogSink(&markRuntimeThread, nullptr);
    initialise();
    ASSERT_TRUE(ioMWaitUntil([] { return SlowThreadEnd::thread.load() != nullptr; }));
    EXPECT_NE(SlowThreadEnd::thread.load(), QThread::currentThread());
    IoM::shutdown();
    removeLogSink(&markRuntimeThread, nullptr);
    EXPECT_TRUE(SlowThreadEnd::ended);
    EXPECT_TRUE(SlowThreadEnd::thread.load()->isFinished());
    SlowThreadEnd::thread = nullptr;
}

TEST_F(IoMFacadeTest, InitialisingTwiceStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            IoM::initialise(modulesFolder, QString(), QString());
            IoM::initialise(modulesFolder, QString(), QString());
        },
        "Error Assert: '_pRuntimeManager == nullptr' is FALSE at line [0-9]+ in file "
        "io_modules/io_modules_api");
}

TEST_F(IoMFacadeTest, BadModulesAreLoggedAndTheRestLoads)
{
    addModule("x = = 1", {2, 7, 0}, {}, "Broken");
    addModule("print('good')", {2, 7, 0}, {}, "Good");
    addModule("error('oops', 0)", {2, 7, 0}, {}, "Raising");
    addModule("while true do end", {2, 7, 0}, {}, "Endless");
    addModule(nullptr, {2, 7, 0}, {}, "Scriptless");
    addModule("", {2, 7, 0}, {}, "Empty");
    // A folder where the main script should be.
    const Archive::ObjectId folderModule = addModule(nullptr, {2, 7, 0}, {}, "Folder");
    {
        Archive::EditTransaction transaction(dbId);
        auto module = Archive::editObject<IoModule>(folderModule, dbId);
        module->package().moduleMain = QStringLiteral("sub.lua");
        QDir().mkpath(packageFolder(module->package().uuid) + "/sub.lua");
        transaction.commit();
    }
    initialise();
    const std::vector<std::string> logged = lines();
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0], "2 Compilation of module main script for IO module Broken failed [Failed "
                         "to load main.lua: [string \"main.lua\"]:1: unexpected symbol near '='].");
    EXPECT_EQ(logged[1], "5 good");
    EXPECT_EQ(logged[2], "2 Error while running module Lua script for IO module Raising [oops]");
    EXPECT_EQ(logged[3].rfind("2 Error while running module Lua script for IO module Endless [", 0),
              0u);
    EXPECT_EQ(logged[4], "2 Compilation of module main script for IO module Folder failed [File "
                         "could not be opened].");
}

TEST_F(IoMFacadeTest, LifecycleEventsFollowTheState)
{
    addModule(R"(
        module.initialise = function() print('init ' .. tostring(iomodules.cloud.connected())) end
        module.cleanup = function() print('cleanup') end
        module.net_up = function() print('up') end
        module.time_change = function() print('time') end
    )");
    initialise();
    IoM::stop(); // not running: nothing
    IoM::netUp(0);
    IoM::setCloudConnected(1);
    IoM::start();
    IoM::start(); // running: nothing
    IoM::netUp(1);
    IoM::timeChanged();
    IoM::stop();
    IoM::heartbeat();
    EXPECT_EQ(IoM::cloudConnected(), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"5 init true", "5 up", "5 time", "5 cleanup"}));
    clearLines();
    IoM::broadcast({});
    IoM::heartbeat();
    EXPECT_EQ(lines(), std::vector<std::string>{"5 Empty broadcast event received"});
    EXPECT_TRUE(IoM::getTriggerConditionActionDescription({0, 16, 12345}).isNull());
    EXPECT_TRUE(IoM::getTriggerConditionActionIssues({0, 99, 1}).isEmpty());
}

TEST_F(IoMFacadeTest, EditedModulesAreRebuiltAfterTheEdit)
{
    const Archive::ObjectId id = addModule("print('main ' .. module:property('Level')) "
                                           "module.cleanup = function() print('cleanup') end",
                                           {2, 7, 0}, {{QStringLiteral("Level"), 1}});
    initialise();
    watchModules();
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<IoModule>(id, dbId)->setPropertyValues({{"Level", 2}});
        transaction.commit();
    }
    IoM::applyChanges();
    IoM::heartbeat();
    const Archive::ObjectId added = addModule("print('added')");
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(getArrayIdForType<IoModule>(),
                              Archive::ConstObjectPtr<IoModule>::find(id, dbId), dbId);
        transaction.commit();
    }
    IoM::applyChanges();
    IoM::heartbeat();
    (void)added;
    EXPECT_EQ(lines(), (std::vector<std::string>{"5 main 1", "5 cleanup", "5 main 2", "5 cleanup",
                                                 "5 added"}));
    IoM::setModulesFolder(root.filePath(QStringLiteral("elsewhere")));
}

} // namespace

namespace {

TEST_F(IoMFacadeTest, DescriptionsComeFromTheFirstModuleKnowingTheType)
{
    addModule("", {2, 7, 0}, {}, "Unrelated");
    const char* script = "module:trigger('Pressed').description_handler = function(p) "
                         "return 'pressed by ' .. module.name end";
    for (const char* name : {"First", "Second"}) {
        const Archive::ObjectId id = addModule(script, {2, 7, 0}, {}, name);
        Archive::EditTransaction transaction(dbId);
        auto module = Archive::editObject<IoModule>(id, dbId);
        IoMTriggerConditionActionTemplate pressed;
        pressed.name = QStringLiteral("Pressed");
        module->configuration().setTemplates(16, {pressed});
        module->assignTemplateId(IoMTypeKey(16, 5), 0);
        transaction.commit();
    }
    auto trigger = Archive::ObjectPtr<Trigger>::create();
    trigger->data().setType(TRIGGER_IO_MODULE);
    trigger->data().ioModuleData()->typeId = 5;
    Archive::ObjectId triggerId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<Trigger>(), triggerId, trigger, dbId);
        transaction.commit();
    }
    initialise();
    EXPECT_EQ(IoM::getTriggerConditionActionDescription({0, 16, triggerId}).toStdString(),
              "pressed by First");
    EXPECT_TRUE(IoM::getTriggerConditionActionDescription({0, 17, triggerId}).isNull());
    EXPECT_TRUE(IoM::getTriggerConditionActionIssues({0, 16, triggerId}).isEmpty());
    EXPECT_TRUE(lines().empty()) << lines().front();
}

} // namespace

namespace {

// A finalizer that fails while a refresh collects garbage is logged with the module's name, and
// the waiting caller still gets its answer.
TEST_F(IoMFacadeTest, AFailingFinalizerIsLoggedAndTheRefreshStillAnswered)
{
    addModule("setmetatable({}, {__gc = function() error('collector failed', 0) end})");
    initialise();
    for (int tick = 0; tick < 200 && lines().empty(); ++tick)
        IoM::refresh(tick);
    ASSERT_FALSE(lines().empty());
    EXPECT_EQ(lines()[0], "2 Error collecting garbage of IO module Test module: error in __gc "
                          "metamethod (collector failed)");
    EXPECT_TRUE(IoM::isActive());
}

} // namespace
