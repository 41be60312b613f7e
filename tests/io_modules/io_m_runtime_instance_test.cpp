// IO-module instances at run time: their scripts fire triggers into the trigger manager, which
// matches project triggers through the instances' test handlers and runs their conditions and
// actions with captured variables that only grow; status, broadcasts and the instance surface.
#include "io_m_instance_fixture.h"

#include "io_modules/io_m_status_changed_event.h"
#include "io_modules/io_m_status_relay.h"
#include "io_modules/io_module_runtime_service.h"
#include "io_modules/io_modules_api.h"
#include "model/io_m_variable.h"

#include "io/io_module_trigger_access.h"
#include "io/trigger_event.h"

#include "appengine/engine_service.h"

#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "io_modules/io_m_script_guard.h"
#include "support/stepped_clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Forwards to the runtime and counts the clear requests.
class CountingAccess : public IoModuleTriggerAccess
{
public:
    bool match(std::int32_t instanceId, std::int32_t matchId, const TriggerData& data,
               std::vector<ScriptApi::Variant>& variables) override
    {
        matchIds.push_back(matchId);
        return IoM::match(instanceId, matchId, data, variables);
    }
    bool testCondition(const IoMTriggerData& data, const TriggerEvent& event, bool negate) override
    {
        return IoM::testCondition(data, event, negate);
    }
    void performAction(const IoMTriggerData& data, const TriggerEvent& event) override
    {
        IoM::performAction(data, event);
    }
    void broadcast(const std::vector<ScriptApi::Variant>& variables) override
    {
        IoM::broadcast(variables);
    }
    void clearMatchData(std::int32_t instanceId, std::int32_t matchId,
                        std::uint16_t typeId) override
    {
        clears.push_back(matchId);
        if (forward)
            IoM::clearMatchData(instanceId, matchId, typeId);
    }
    QString getTriggerConditionActionDescription(std::uint32_t arrayId, std::uint32_t objectId,
                                                 const std::shared_ptr<IoMTriggerData>&) override
    {
        return IoM::getTriggerConditionActionDescription(IoMObjectKey{0, arrayId, objectId});
    }

    std::vector<std::int32_t> matchIds;
    std::vector<std::int32_t> clears;
    bool forward = true;
};

class IoMRuntimeInstanceTest : public IoMInstanceFixture
{
protected:
    // Starts the runtime and lets the trigger manager reach it through `access`.
    void startRuntime()
    {
        startService();
        TriggerManager::instance().activate();
        TriggerManager::instance().setIoModuleTriggerAccess(&access);
        IoM::start();
        IoM::heartbeat();
    }

    // Runs an IO action as a triggered action does, then lets the manager handle what it fired
    // (a tick takes a share of the events; `rounds` rounds of ticks until none is left).
    void runAction(const IoMTriggerData& data, int rounds = 2)
    {
        TriggerEvent event;
        IoM::performAction(data, event);
        IoM::heartbeat();
        for (int i = 0; i < rounds; ++i) {
            do {
                TriggerManager::instance().processEvents(false);
                IoM::heartbeat();
            } while (TriggerManager::instance().queuedEvents() > 0);
        }
    }

    CountingAccess access;
};

const char* const buttonsScript = R"(
    instance:trigger('Pressed').test = function(value, p, v)
        print('test ' .. tostring(value) .. ' ' .. tostring(p.Want))
        return value == p.Want
    end
    instance:trigger('Any').test = nil
    instance:trigger('Numbered').test = 5
    instance:condition('Check').handler = function(p, v)
        if p.Mode == 'append' then v[#v + 1] = 42 return true end
        if p.Mode == 'modify' then v[1] = 7 return true end
        if p.Mode == 'appendFalse' then v[#v + 1] = 9 return false end
        return p.Mode == 'true'
    end
    instance:action('Fire').handler = function(p, v)
        local values = { none = nil, x = 'x', flag = true, number = 7, tab = { a = 1 } }
        if p.Value == 'none' then instance:trigger(p.Trigger):fire()
        else instance:trigger(p.Trigger):fire(values[p.Value]) end
    end
    instance:action('Show').handler = function(p, v)
        v[#v + 1] = 'dropped'
        print('show ' .. tostring(p.Value) .. ' #' .. #v)
    end
    instance:trigger('Table').test = function(value, p, v)
        local ok = pcall(function() value.a = 2 end)
        print('table ' .. tostring(value.a) .. ' writable ' .. tostring(ok))
        return true
    end
)";

const IoMTemplateSet buttonsTemplates{
    {"Pressed", "Any", "Numbered", "Table"}, {"Check"}, {"Fire", "Show"}, {}, {}, 100};

TEST_F(IoMRuntimeInstanceTest, AFiredValueTravelsToMatchingTriggersConditionsAndActions)
{
    const auto module = addInstanceModule(buttonsScript, buttonsTemplates);
    const auto instance = addInstance(module, 1, QStringLiteral("Hall"));
    const std::uint16_t pressed = typeId(buttonsTemplates, 16, 0);
    const std::uint16_t check = typeId(buttonsTemplates, 17, 0);
    const std::uint16_t show = typeId(buttonsTemplates, 18, 1);
    const IoMTriggerData pressedX = ioData(pressed, instance, {{"Want", "x"}});
    const IoMTriggerData pressedY = ioData(pressed, instance, {{"Want", "y"}});
    addTrigger(
        1, TRIGGER_IO_MODULE, &pressedX,
        {addIoCondition(ioData(check, instance, {{"Mode", "append"}})),
         addIoCondition(ioData(check, instance, {{"Mode", "true"}}))},
        {addIoAction(ioData(show, instance, {{"Value", QVariant::fromValue(IoMVariable(0, 1))}}))});
    addTrigger(2, TRIGGER_IO_MODULE, &pressedY, {}, {});
    startRuntime();

    runAction(ioData(typeId(buttonsTemplates, 18, 0), instance,
                     {{"Trigger", "Pressed"}, {"Value", "x"}}));
    EXPECT_EQ(linesWith("test "), (std::vector<std::string>{"5 test x x", "5 test x y"}));
    EXPECT_EQ(linesWith("(IO Module): Matched"),
              (std::vector<std::string>{"5 Trigger 1 (IO Module): Matched"}));
    // The condition's 42 reached the action; its own addition stayed its own.
    EXPECT_EQ(linesWith("show "), (std::vector<std::string>{"5 show 42 #2"}));
    ASSERT_EQ(access.clears.size(), 1u);
    EXPECT_EQ(access.matchIds, (std::vector<std::int32_t>{access.clears[0], access.clears[0]}));

    // The cleared id is free again: the next fire takes the one after it, and nothing is lost.
    clearLines();
    runAction(ioData(typeId(buttonsTemplates, 18, 0), instance,
                     {{"Trigger", "Pressed"}, {"Value", "x"}}));
    EXPECT_EQ(access.clears.size(), 2u);
    EXPECT_TRUE(linesWith("Match Properties lost").empty());
    EXPECT_EQ(linesWith("show ").size(), 1u);
}

TEST_F(IoMRuntimeInstanceTest, TestHandlersDecideAndMatchValuesArriveAsFired)
{
    const auto module = addInstanceModule(buttonsScript, buttonsTemplates);
    const auto instance = addInstance(module, 1);
    const std::uint16_t fire = typeId(buttonsTemplates, 18, 0);
    for (int i = 0; i < 4; ++i) {
        const IoMTriggerData data = ioData(typeId(buttonsTemplates, 16, i), instance);
        addTrigger(static_cast<std::uint32_t>(10 + i), TRIGGER_IO_MODULE, &data, {}, {});
    }
    startRuntime();

    runAction(ioData(fire, instance, {{"Trigger", "Any"}, {"Value", "number"}}));
    runAction(ioData(fire, instance, {{"Trigger", "Numbered"}, {"Value", "x"}}));
    runAction(ioData(fire, instance, {{"Trigger", "Pressed"}, {"Value", "none"}}));
    runAction(ioData(fire, instance, {{"Trigger", "Pressed"}, {"Value", "flag"}}));
    runAction(ioData(fire, instance, {{"Trigger", "Table"}, {"Value", "tab"}}));
    EXPECT_EQ(linesWith("(IO Module): Matched"),
              (std::vector<std::string>{
                  "5 Trigger 11 (IO Module): Matched", "5 Trigger 10 (IO Module): Matched",
                  "5 Trigger 10 (IO Module): Matched", "5 Trigger 13 (IO Module): Matched"}));
    EXPECT_EQ(linesWith("must be a function"),
              (std::vector<std::string>{
                  "2 Test handler for trigger Numbered of IO module Buttons must be a function."}));
    // Nil from fire() and from an unsupported value; the table is read-only.
    EXPECT_EQ(linesWith("test "), (std::vector<std::string>{"5 test nil nil", "5 test nil nil"}));
    EXPECT_EQ(linesWith("Unsupported value"),
              (std::vector<std::string>{"2 Unsupported value passed to Trigger:fire. The match "
                                        "value must be of type table, string, number or nil"}));
    EXPECT_EQ(linesWith("table "), (std::vector<std::string>{"5 table 1 writable false"}));
    EXPECT_EQ(access.clears.size(), 5u);
}

TEST_F(IoMRuntimeInstanceTest, CapturedVariablesOnlyGrow)
{
    const auto module = addInstanceModule(buttonsScript, buttonsTemplates);
    const auto instance = addInstance(module, 1);
    const std::uint16_t check = typeId(buttonsTemplates, 17, 0);
    startRuntime();

    struct Case
    {
        const char* mode;
        bool holds;
        std::size_t count;
    };
    const Case cases[] = {{"append", true, 2}, {"modify", true, 1}, {"appendFalse", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TriggerEvent event;
        ScriptApi::Variant first;
        first.setInt(3, -1);
        event.variables = {first};
        const IoMTriggerData data = ioData(check, instance, {{"Mode", c.mode}});
        EXPECT_EQ(IoM::testCondition(data, event, false), c.holds);
        ASSERT_EQ(event.variables.size(), c.count);
        EXPECT_EQ(event.variables[0], first);
    }
    EXPECT_EQ(linesWith("may not be modified"),
              (std::vector<std::string>{
                  "2 Handler for condition Check of IO module Buttons: When updating captured "
                  "variables, existing captured variables may not be modified."}));

    // A variable the property cannot take: neither the condition nor the action runs.
    TriggerEvent event;
    ScriptApi::Variant text;
    text.setString("words");
    event.variables = {text};
    const IoMTriggerData bad =
        ioData(check, instance, {{"Mode", QVariant::fromValue(IoMVariable(0, 1))}});
    EXPECT_FALSE(IoM::testCondition(bad, event, false));
    IoM::performAction(ioData(typeId(buttonsTemplates, 18, 1), instance,
                              {{"Value", QVariant::fromValue(IoMVariable(65535, 1))}}),
                       event);
    IoM::heartbeat();
    EXPECT_EQ(linesWith("due to invalid variables").size(), 2u);
    EXPECT_EQ(linesWith("Condition not evaluated due to invalid variables").size(), 1u);
    EXPECT_EQ(linesWith("Action not executed due to invalid variables").size(), 1u);
    EXPECT_TRUE(linesWith("show ").empty());
}

TEST_F(IoMRuntimeInstanceTest, LookupsWithoutTheTypeOrInstanceAnswerNothing)
{
    const auto module = addInstanceModule(buttonsScript, buttonsTemplates);
    const auto instance = addInstance(module, 1);
    startRuntime();
    TriggerEvent event;
    EXPECT_FALSE(IoM::testCondition(ioData(0xFFFF, instance, {{"Mode", "true"}}), event, false));
    IoM::performAction(ioData(0xFFFF, instance), event);
    TriggerData trigger;
    trigger.setType(TRIGGER_IO_MODULE);
    *trigger.ioModuleData() = ioData(0xFFFF, instance);
    EXPECT_FALSE(IoM::match(static_cast<std::int32_t>(instance), 1, trigger, event.variables));
    IoM::heartbeat();
    EXPECT_EQ(linesWith("Unable to find"),
              (std::vector<std::string>{"1 Unable to find a condition.", "1 Unable to find action.",
                                        "1 Unable to find a trigger matching the type fired."}));
    // Any instance, or a deleted one: false whatever the inversion; nothing logged.
    const IoMTriggerData holds =
        ioData(typeId(buttonsTemplates, 17, 0), 0xFFFFFFFFu, {{"Mode", "true"}});
    EXPECT_FALSE(IoM::testCondition(holds, event, true));
    EXPECT_FALSE(
        IoM::testCondition(ioData(holds.typeId, instance + 5, holds.propertyValues), event, true));
    EXPECT_TRUE(
        IoM::testCondition(ioData(holds.typeId, instance, {{"Mode", "false"}}), event, true));
    EXPECT_EQ(linesWith("Unable to find").size(), 3u);
}

TEST_F(IoMRuntimeInstanceTest, StatusIsPublishedOncePerRefresh)
{
    Templates t = buttonsTemplates;
    t.statusKeys = QStringList{"Level", "Mode", "Unset"};
    const auto module = addInstanceModule(R"(
        instance:action('Show').handler = function(p)
            if p.Set then instance:set_status(p.Key, p.Set)
            else print('get ' .. tostring(instance:get_status(p.Key))) end
        end
    )",
                                          t);
    const auto first = addInstance(module, 1, QStringLiteral("Hall"));
    const auto second = addInstance(module, 2);
    startRuntime();
    QSignalSpy spy(service->object(),
                   SIGNAL(instanceStatusChanged(IoMStatusChangedEvent::StatusMap)));
    const std::uint16_t show = typeId(t, 18, 1);
    const auto set = [&](Archive::ObjectId instance, const char* key, const char* value) {
        IoM::performAction(ioData(show, instance, {{"Key", key}, {"Set", value}}), TriggerEvent());
    };

    // Set and reset to the published value before the refresh: nothing to tell.
    set(first, "Level", "3");
    set(first, "Level", "");
    IoM::refresh(1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(spy.count(), 0);

    set(first, "Level", "4");
    set(first, "Mode", "auto");
    set(second, "Mode", "off");
    IoM::heartbeat();
    const auto expected = std::map<unsigned, std::map<QString, QString>>{
        {first, {{"Level", "4"}, {"Mode", "auto"}}}, {second, {{"Mode", "off"}}}};
    EXPECT_EQ(IoM::getStatusOfInstances(), expected); // pending values already show
    IoM::refresh(2);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(spy.count(), 1);
    const auto changes = spy.at(0).at(0).value<IoMStatusChangedEvent::StatusMap>();
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.at(first).at("Mode"), QStringLiteral("auto"));
    EXPECT_EQ(IoM::getStatusOfInstances(), expected); // "Unset" was never set: absent

    IoM::performAction(ioData(show, first, {{"Key", "Level"}}), TriggerEvent());
    IoM::performAction(ioData(show, first, {{"Key", "Bogus"}}), TriggerEvent());
    set(first, "Bogus", "1");
    IoM::heartbeat();
    EXPECT_EQ(linesWith("get "), (std::vector<std::string>{"5 get 4", "5 get nil"}));
    EXPECT_EQ(
        linesWith("invalid key"),
        (std::vector<std::string>{"2 instance:get_status called on Hall with invalid key Bogus",
                                  "2 instance:set_status called on Hall with invalid key Bogus"}));
}

TEST_F(IoMRuntimeInstanceTest, BroadcastsReachTheInstanceTheLastValueNames)
{
    Templates t = buttonsTemplates;
    const auto module = addInstanceModule(R"(
        instance.broadcast_event = function(v)
            print(instance.name .. ' got ' .. #v .. ' ' .. tostring(v[1]))
        end
        instance:action('Show').handler = function(p)
            if p.To then instance:broadcast({ 'hello', p.To }) else instance:broadcast({}) end
        end
    )",
                                          t);
    addInstance(module, 1, QStringLiteral("One"));
    addInstance(module, 2, QStringLiteral("Two"));
    const auto third = addInstance(module, 3, QStringLiteral("Three"));
    startRuntime();
    // An empty table: only the sender's number travels, and the sender gets an empty table.
    runAction(ioData(typeId(t, 18, 1), third));
    EXPECT_EQ(linesWith(" got "), (std::vector<std::string>{"5 Three got 0 nil"}));

    clearLines();
    ScriptApi::Variant real;
    // The real's integral part addresses the instance.
    real.setReal(static_cast<std::int32_t>((third + 0.75) * 65536));
    ScriptApi::Variant text;
    text.setString("3");
    IoM::broadcast({real});
    IoM::broadcast({text});
    IoM::broadcast({});
    IoM::heartbeat();
    EXPECT_EQ(linesWith(" got "), (std::vector<std::string>{"5 Three got 0 nil"}));
    EXPECT_EQ(linesWith("Empty broadcast"),
              (std::vector<std::string>{"5 Empty broadcast event received"}));
}

TEST_F(IoMRuntimeInstanceTest, AStartUpTriggerDrivesTheRoadOnTheRunningEngine)
{
    const auto module = addInstanceModule(buttonsScript, buttonsTemplates);
    const auto instance = addInstance(module, 1, QStringLiteral("Hall"));
    const IoMTriggerData pressedX =
        ioData(typeId(buttonsTemplates, 16, 0), instance, {{"Want", "x"}});
    addTrigger(
        1, TRIGGER_IO_MODULE, &pressedX,
        {addIoCondition(ioData(typeId(buttonsTemplates, 17, 0), instance, {{"Mode", "append"}}))},
        {addIoAction(ioData(typeId(buttonsTemplates, 18, 1), instance,
                            {{"Value", QVariant::fromValue(IoMVariable(0, 1))}}))});
    addTrigger(5, TRIGGER_STARTUP, nullptr, {},
               {addIoAction(ioData(typeId(buttonsTemplates, 18, 0), instance,
                                   {{"Trigger", "Pressed"}, {"Value", "x"}}))});
    startRuntime();
    PlaybackEngine& engine = PlaybackEngine::get();
    engine.setTriggerManager(&TriggerManager::instance());
    engine.setIoModuleRuntime(service->ioModuleRuntime());
    PlaybackAPI::startEngine();
    PlaybackAPI::resumeTicks();
    TriggerManager::instance().notifyStartup();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (linesWith("show ").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The access is written on the playback thread: read once the engine has stopped.
    PlaybackAPI::stopEngine();
    engine.setTriggerManager(nullptr);
    engine.setIoModuleRuntime(nullptr);
    IoM::heartbeat();
    EXPECT_EQ(linesWith("(IO Module): Matched"),
              (std::vector<std::string>{"5 Trigger 1 (IO Module): Matched"}));
    EXPECT_EQ(linesWith("show "), (std::vector<std::string>{"5 show 42 #2"}));
    EXPECT_EQ(access.clears.size(), 1u);
}

// A handler that loops on fire or broadcast is ended by the script time limit; every event it
// queued before that is handled as usual, in order, and the runtime goes on answering (the
// counts come from a later action).
TEST_F(IoMRuntimeInstanceTest, AHandlerLoopingOnFireOrBroadcastEndsAndItsEventsAreHandled)
{
    Templates t = buttonsTemplates;
    const auto module = addInstanceModule(R"(
        fired, seen, received = 0, 0, 0
        instance:action('Fire').handler = function(p)
            if p.Value == 'broadcast' then
                while true do fired = fired + 1 instance:broadcast({ fired }) end
            end
            while true do fired = fired + 1 instance:trigger('Pressed'):fire(fired) end
        end
        instance:trigger('Pressed').test = function(value)
            seen = seen + 1
            return value == seen
        end
        instance.broadcast_event = function(v)
            received = received + 1
            if v[1] ~= received then print('out of order ' .. tostring(v[1])) end
        end
        instance:action('Show').handler = function()
            print('fired ' .. fired .. ' seen ' .. seen .. ' received ' .. received)
        end
    )",
                                          t);
    const auto instance = addInstance(module, 1, QStringLiteral("Hall"));
    const IoMTriggerData pressed = ioData(typeId(t, 16, 0), instance);
    addTrigger(1, TRIGGER_IO_MODULE, &pressed, {}, {});
    startRuntime();
    const auto counts = [&] {
        clearLines();
        TriggerEvent event;
        IoM::performAction(ioData(typeId(t, 18, 1), instance), event);
        IoM::heartbeat();
        const std::vector<std::string> lines = linesWith("fired ");
        int fired = -1, seen = -1, received = -1;
        if (lines.size() == 1)
            std::sscanf(lines[0].c_str(), "5 fired %d seen %d received %d", &fired, &seen,
                        &received);
        return std::array<int, 3>{fired, seen, received};
    };

    // Looping on fire: the limit ends the handler; the queued fires match one by one, each
    // with its own value, and each is cleared once.
    runAction(ioData(typeId(t, 18, 0), instance, {{"Value", "fire"}}), 1);
    const std::vector<std::string> overruns = linesWith("exceeded its time limit");
    ASSERT_EQ(overruns.size(), 1u);
    EXPECT_EQ(overruns[0].rfind("2 Error calling Handler for action Fire of IO module "
                                "Buttons: IO module script exceeded its time limit (ran ",
                                0),
              0u)
        << overruns[0];
    const std::size_t matched = linesWith("(IO Module): Matched").size();
    std::array<int, 3> after = counts();
    // The limit may strike between the count and the fire.
    EXPECT_GE(after[0], 1);
    EXPECT_GE(after[1], after[0] - 1);
    EXPECT_LE(after[1], after[0]);
    EXPECT_EQ(matched, static_cast<std::size_t>(after[1]));
    EXPECT_EQ(access.clears.size(), matched);
    EXPECT_TRUE(linesWith("Match Properties lost").empty());

    // Looping on broadcast: every queued broadcast reaches the instance, in order.
    access.clears.clear();
    runAction(ioData(typeId(t, 18, 0), instance, {{"Value", "broadcast"}}), 1);
    after = counts();
    const int fires = after[1];
    EXPECT_GE(after[0], fires + 1);
    EXPECT_GE(after[2], after[0] - fires - 1);
    EXPECT_LE(after[2], after[0] - fires);
    EXPECT_TRUE(linesWith("out of order").empty());
    EXPECT_TRUE(access.clears.empty());
}

// A main script named by the package is read only from inside the package folder: a name that
// leads out (through "..", an absolute path or a link) is refused, and nothing outside runs.
TEST_F(IoMRuntimeInstanceTest, MainScriptsOutsideThePackageFolderAreNotRun)
{
    writeScriptFile(modulesFolder + "/outside.lua", "print('outside ran')");
    const auto module = addInstanceModule("print('inside ran')", buttonsTemplates);
    const auto linked =
        addInstanceModule("print('inside ran')", buttonsTemplates, {2, 7, 0}, "Linked");
    {
        Archive::EditTransaction transaction(dbId);
        auto edited = Archive::editObject<IoModule>(module, dbId);
        edited->package().instanceMain = QStringLiteral("../outside.lua");
        auto other = Archive::editObject<IoModule>(linked, dbId);
        const QString folder = packageFolder(other->package().uuid);
        QFile::remove(folder + "/instance.lua");
        QFile::link(modulesFolder + "/outside.lua", folder + "/instance.lua");
        transaction.commit();
    }
    // An empty name ends in the package folder itself, which the loader refuses.
    const auto empty =
        addInstanceModule("print('inside ran')", buttonsTemplates, {2, 7, 0}, "Empty");
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<IoModule>(empty, dbId)->package().instanceMain.clear();
        transaction.commit();
    }
    addInstance(empty, 3, QStringLiteral("None"));
    addInstance(module, 1, QStringLiteral("Up"));
    addInstance(linked, 2, QStringLiteral("Link"));
    startRuntime();
    EXPECT_TRUE(linesWith("outside ran").empty());
    EXPECT_EQ(linesWith("outside the IO module directory"),
              (std::vector<std::string>{
                  "2 Compilation of instance main script for IO module Buttons failed [File path "
                  "../outside.lua specified in package.json is outside the IO module directory].",
                  "2 Compilation of instance main script for IO module Linked failed [File path "
                  "instance.lua specified in package.json is outside the IO module directory]."}));
    EXPECT_EQ(linesWith("IO module Empty"),
              (std::vector<std::string>{"2 Compilation of instance main script for IO module "
                                        "Empty failed [File must be in the .lua format]."}));
    EXPECT_TRUE(linesWith("inside ran").empty());
}

// A module removed while its instances stay in the project takes its instance runtimes with it:
// they live in the module's Lua state, so none may outlive it.
TEST_F(IoMRuntimeInstanceTest, RemovingAModuleEndsTheRuntimesOfItsInstances)
{
    Templates t = buttonsTemplates;
    const auto module = addInstanceModule(R"(
        instance.cleanup = function() print('cleanup ' .. instance.name) end
        instance:action('Show').handler = function() print('show') end
    )",
                                          t);
    const auto instance = addInstance(module, 1, QStringLiteral("Hall"));
    startRuntime();
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(getArrayIdForType<IoModule>(),
                              Archive::ConstObjectPtr<IoModule>::find(module, dbId), dbId);
        transaction.commit();
    }
    IoM::applyChanges();
    IoM::heartbeat();
    EXPECT_EQ(linesWith("cleanup "), (std::vector<std::string>{"5 cleanup Hall"}));
    clearLines();
    TriggerEvent event;
    IoM::performAction(ioData(typeId(t, 18, 1), instance), event);
    IoM::heartbeat();
    EXPECT_TRUE(linesWith("show").empty());
}

// A script may keep its instance or one of its trigger objects where another instance's script
// finds it (the module's shared table); once that instance runtime is gone, using them raises
// an error instead of reaching the freed runtime.
TEST_F(IoMRuntimeInstanceTest, ObjectsOfAGoneInstanceRaiseWhenUsed)
{
    Templates t = buttonsTemplates;
    const auto module = addInstanceModule(R"(
        local kept = module.shared_table
        if kept.instance then kept.gone, kept.goneTrigger = kept.instance, kept.trigger end
        kept.instance, kept.trigger = instance, instance:trigger('Pressed')
        local function try(f)
            local ok, e = pcall(f)
            return tostring(ok) .. ' ' .. (tostring(e):gsub('^.-:%d+: ', ''))
        end
        instance:action('Show').handler = function()
            print('same ' .. tostring(kept.trigger == instance:trigger('Pressed')))
            if not kept.gone then return end
            print('gone ' .. try(function() return kept.gone.name end))
            print('gone ' .. try(function() kept.goneTrigger:fire('x') end))
            print('now ' .. try(function() return instance.name end))
        end
    )",
                                          t);
    const auto instance = addInstance(module, 1, QStringLiteral("Hall"));
    startRuntime();
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<IoMInstance>(instance, dbId)
            ->setUserId(UserObjectId(1, QStringLiteral("Renamed")));
        transaction.commit();
    }
    IoM::applyChanges();
    IoM::heartbeat();
    TriggerEvent event;
    IoM::performAction(ioData(typeId(t, 18, 1), instance), event);
    IoM::heartbeat();
    EXPECT_EQ(linesWith("same "), (std::vector<std::string>{"5 same true"}));
    EXPECT_EQ(linesWith("gone "),
              (std::vector<std::string>{"5 gone false The IO module object no longer exists",
                                        "5 gone false The IO module object no longer exists"}));
    EXPECT_EQ(linesWith("now "), (std::vector<std::string>{"5 now true Renamed"}));
}

// A module that keeps the runtime busy (its handlers loop until their time limit, which here
// comes only when the test steps the guard's clock) holds up no waiting caller for longer than
// the limit: the request fails with one line, later ones fail at once until the runtime has
// answered it, the waits of one tick share the limit, and a runtime free again answers in full.
TEST_F(IoMRuntimeInstanceTest, ABusyRuntimeHoldsUpNoWaitBeyondTheLimit)
{
    SteppedClock::Scope clock(IoMScriptGuard::watchdog());
    const IoMTemplateSet t{{"Pressed"}, {"Check"}, {}, {}, {}, 100};
    const auto module = addInstanceModule(R"(
        instance:trigger('Pressed').test = function(value, p, v) while true do end end
        instance:condition('Check').handler = function(p, v)
            if p.Mode == 'loop' then while true do end end
            v[#v + 1] = 'held'
            return true
        end
    )",
                                          t);
    const auto instance = addInstance(module, 1);
    startRuntime();
    const IoMTriggerData loop = ioData(typeId(t, 17, 0), instance, {{"Mode", "loop"}});
    const IoMTriggerData holds = ioData(typeId(t, 17, 0), instance, {{"Mode", "hold"}});
    const std::string conditionLine =
        "1 IO module condition not answered within 1000 ms: taken as not holding";
    const std::string matchLine =
        "1 IO module trigger match not answered within 1000 ms: taken as no match";
    // Ends the handler in progress at its limit and waits until the runtime has answered.
    const auto freeTheRuntime = [&] {
        clock.stepMilliseconds(IoMScriptGuard::timeLimitMs);
        IoM::heartbeat();
    };

    TriggerEvent event;
    EXPECT_FALSE(IoM::testCondition(loop, event, false));
    EXPECT_FALSE(IoM::testCondition(holds, event, false)) << "the runtime is still busy";
    EXPECT_TRUE(event.variables.empty());
    EXPECT_EQ(linesWith("not answered"), std::vector<std::string>{conditionLine});
    freeTheRuntime();
    EXPECT_EQ(linesWith("exceeded its time limit (ran 1000 ms)").size(), 1u);
    EXPECT_TRUE(IoM::testCondition(holds, event, false));
    ScriptApi::Variant held;
    held.setString("held");
    EXPECT_EQ(event.variables, std::vector<ScriptApi::Variant>{held});

    TriggerData trigger;
    trigger.setType(TRIGGER_IO_MODULE);
    *trigger.ioModuleData() = ioData(typeId(t, 16, 0), instance);
    std::vector<ScriptApi::Variant> variables;
    clearLines();
    EXPECT_FALSE(IoM::match(static_cast<std::int32_t>(instance), 1, trigger, variables));
    EXPECT_EQ(linesWith("not answered"), std::vector<std::string>{matchLine});
    freeTheRuntime();

    // In a tick, the waits share the limit: once it has gone on one, the tick's later requests
    // fail at once, even with the runtime free again; the next tick has a limit of its own.
    clearLines();
    IoM::beginTick();
    EXPECT_FALSE(IoM::testCondition(loop, event, false));
    freeTheRuntime();
    EXPECT_FALSE(IoM::testCondition(holds, event, false));
    IoM::endTick();
    EXPECT_EQ(linesWith("not answered"), std::vector<std::string>{conditionLine});
    IoM::beginTick();
    EXPECT_TRUE(IoM::testCondition(holds, event, false));
    IoM::endTick();
    EXPECT_EQ(linesWith("exceeded its time limit (ran 1000 ms)").size(), 1u)
        << "the loop ended at its own limit";
}

// The instances of a module share its Lua state: what the libraries and the API give them
// cannot be replaced by one of them, whichever way it tries, while each script's own globals
// (a replaced print among them) stay its own and keep working.
TEST_F(IoMRuntimeInstanceTest, OneInstanceCannotReplaceWhatTheApiGivesTheOthers)
{
    const IoMTemplateSet t{{}, {}, {"Ask"}, {}, {}, 100};
    const auto module = addInstanceModule(R"(
        local function try(attempt)
            local ok, message = pcall(attempt)
            print('attempt ' .. (ok and 'replaced' or message:gsub('^[^:]*:%d+: ', '')))
        end
        if instance.name == 'Hostile' then
            try(function() getmetatable('').__index = {} end)
            try(function() string.format = nil end)
            try(function() rawset(string, 'upper', nil) end)
            try(function() setmetatable(string, nil) end)
            try(function() table.insert = nil end)
            try(function() iomodules.Timer = nil end)
            try(function() iomodules.net.SslEncoding.PEM = 7 end)
            try(function() getmetatable(iomodules.Timer.new()).__index = nil end)
            print = function() end
        end
        instance:action('Ask').handler = function()
            asked = (asked or 0) + 1
            print(('check %s %s %s %d %d'):format(instance.name, string.upper('a'),
                type(iomodules.Timer.new), iomodules.net.SslEncoding.DER, asked))
        end
    )",
                                          t);
    const auto hostile = addInstance(module, 1, QStringLiteral("Hostile"));
    const auto other = addInstance(module, 2, QStringLiteral("Other"));
    startRuntime();
    const std::string readOnly = "the tables of the script API are read-only";
    EXPECT_EQ(linesWith("attempt "),
              (std::vector<std::string>{
                  "5 attempt attempt to index a boolean value",
                  "5 attempt Cannot change 'format': " + readOnly,
                  "5 attempt Cannot change 'upper': " + readOnly,
                  "5 attempt cannot change a protected metatable",
                  "5 attempt Cannot change 'insert': " + readOnly,
                  "5 attempt Cannot change 'Timer': " + readOnly,
                  "5 attempt Cannot change 'PEM': " + readOnly,
                  "5 attempt attempt to index a boolean value",
              }));
    TriggerEvent event;
    for (const auto instance : {other, other, hostile})
        IoM::performAction(ioData(typeId(t, 18, 0), instance), event);
    IoM::heartbeat();
    // The hostile instance's own print is silent; the other's globals live from call to call.
    EXPECT_EQ(linesWith("check "),
              (std::vector<std::string>{"5 check Other A function 1 1", "5 check Other A function 1 2"}));
}

} // namespace
