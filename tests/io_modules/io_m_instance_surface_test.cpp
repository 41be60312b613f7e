// What instance scripts see of their instance by API version, how their scripts fail, shared
// template names, descriptions, and the match ids of fired values.
#include "io_m_instance_fixture.h"

#include "io_modules/io_m_runtime_instance.h"
#include "io_modules/io_m_runtime_module.h"
#include "io_modules/io_m_runtime_trigger.h"
#include "io_modules/io_m_status_publisher.h"
#include "io_modules/io_module_runtime_service.h"
#include "io_modules/io_modules_api.h"

#include "io/io_module_trigger_access.h"
#include "io/trigger_event.h"

#include "appengine/engine_service.h"

#include <lua.hpp>

#include <functional>

namespace {

// Records what the trigger manager hands over; answers nothing.
class RecordingAccess : public IoModuleTriggerAccess
{
public:
    bool match(std::int32_t, std::int32_t, const TriggerData&,
               std::vector<ScriptApi::Variant>&) override
    {
        return false;
    }
    bool testCondition(const IoMTriggerData&, const TriggerEvent&, bool) override { return false; }
    void performAction(const IoMTriggerData&, const TriggerEvent&) override {}
    void broadcast(const std::vector<ScriptApi::Variant>&) override {}
    void clearMatchData(std::int32_t, std::int32_t matchId, std::uint16_t) override
    {
        clears.push_back(matchId);
    }
    QString getTriggerConditionActionDescription(std::uint32_t, std::uint32_t,
                                                 const std::shared_ptr<IoMTriggerData>&) override
    {
        return QString();
    }
    std::vector<std::int32_t> clears;
};

class IoMInstanceSurfaceTest : public IoMInstanceFixture
{
protected:
    // Module and instance runtimes on this thread, outside the runtime thread.
    struct Local
    {
        std::unique_ptr<IoMRuntimeModule> module;
        std::unique_ptr<IoMRuntimeInstance> instance;
    };
    Local loadLocally(Archive::ObjectId moduleId, Archive::ObjectId instanceId,
                      const QByteArray& script)
    {
        Local local;
        const auto module = Archive::ConstObjectPtr<IoModule>::find(moduleId, dbId);
        const QString folder = packageFolder(module->package().uuid);
        local.module = std::make_unique<IoMRuntimeModule>(moduleId, folder);
        local.instance = std::make_unique<IoMRuntimeInstance>(local.module->luaState(), instanceId,
                                                              folder, publisher);
        local.instance->loadScript(script, false, *local.module);
        return local;
    }

    IoMStatusPublisher publisher;
};

const IoMTemplateSet oneOfEach{{"Pressed"}, {"Check"}, {"Show"}, {}, {"Level"}, 100};

const char* const surfaceScript = R"(
    local inst = instance or module
    local function try(f)
        local ok, e = pcall(f)
        if ok then return 'ok' end
        return (tostring(e):gsub('^.-:%d+: ', ''))
    end
    print('instance ' .. type(instance))
    print('trigger ' .. type(inst:trigger('Pressed')))
    print('name ' .. try(function() return module.name end))
    print('get_status ' .. try(function() return inst:get_status('x') end))
    print('po forced ' .. try(function() return inst:property_object('Level', true) end))
    print('po ' .. try(function() return inst:property_object('Level') end))
    print('tc read ' .. try(function() return inst.time_change end))
    print('tc write ' .. try(function() inst.time_change = function() end end))
)";

TEST_F(IoMInstanceSurfaceTest, TheInstanceSurfaceFollowsTheApiVersion)
{
    struct Case
    {
        SoftwareVersion api;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{1, 0, 0},
         {"5 instance nil", "5 trigger userdata", "5 name ok",
          "5 get_status get_status requires API version 2.2 or newer", "5 po forced ok",
          "5 po property_object requires API version 2.5 or newer",
          "5 tc read time_change requires API version 2.1 or newer",
          "5 tc write time_change requires API version 2.2 or newer"}},
        {{2, 0, 0},
         {"5 instance userdata", "5 trigger userdata",
          "5 name name requires API version 2.2 or newer",
          "5 get_status get_status requires API version 2.2 or newer", "5 po forced ok",
          "5 po property_object requires API version 2.5 or newer",
          "5 tc read time_change requires API version 2.1 or newer",
          "5 tc write time_change requires API version 2.2 or newer"}},
        {{2, 1, 0},
         {"5 instance userdata", "5 trigger userdata",
          "5 name name requires API version 2.2 or newer",
          "5 get_status get_status requires API version 2.2 or newer", "5 po forced ok",
          "5 po property_object requires API version 2.5 or newer", "5 tc read ok",
          "5 tc write ok"}},
        {{2, 4, 0},
         {"5 instance userdata", "5 trigger userdata", "5 name ok",
          "2 instance:get_status called on Buttons 1 with invalid key x", "5 get_status ok",
          "5 po forced ok", "5 po property_object requires API version 2.5 or newer",
          "5 tc read ok", "5 tc write ok"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SoftwareVersion::toString(c.api).toStdString());
        const auto module = addInstanceModule(surfaceScript, oneOfEach, c.api);
        const auto instance = addInstance(module, 1);
        clearLines();
        Local local = loadLocally(module, instance, surfaceScript);
        EXPECT_EQ(lines(), c.lines);
    }
}

TEST_F(IoMInstanceSurfaceTest, FailingInstanceScriptsAreReported)
{
    const auto modern = addInstanceModule("this is not lua", oneOfEach, {2, 0, 0}, "Modern");
    addInstance(modern, 1);
    const auto old = addInstanceModule("this is not lua", oneOfEach, {1, 0, 0}, "Old");
    addInstance(old, 1);
    const auto failing =
        addInstanceModule("instance.initialise = function() print('init') end error('boom')",
                          oneOfEach, {2, 7, 0}, "Failing");
    addInstance(failing, 1);
    startService();
    IoM::start();
    IoM::heartbeat();
    const auto compiled = linesWith("Compilation of");
    ASSERT_EQ(compiled.size(), 2u);
    EXPECT_EQ(compiled[0].rfind("2 Compilation of instance main script for IO module Modern "
                                "failed [",
                                0),
              0u);
    EXPECT_EQ(compiled[1].rfind("2 Compilation of main script for IO module Old failed [", 0), 0u);
    const auto running = linesWith("Error while running");
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(
        running[0].rfind("2 Error while running instance Lua script for IO module Failing [", 0),
        0u);
    EXPECT_NE(running[0].find("boom"), std::string::npos);
    // The handler set before the error stays.
    EXPECT_EQ(linesWith("init"), std::vector<std::string>{"5 init"});
}

TEST_F(IoMInstanceSurfaceTest, DescriptionsComeFromTheInstanceBeforeTheModule)
{
    IoMTemplateSet t{{"Same", "Same"}, {"Check"}, {}, {}, {}, 100};
    const auto module = addInstanceModule(R"(
        instance:trigger('Same').description_handler = function(p) return 'instance ' .. p.N end
        instance:condition('Check').description_handler = function(p, holds)
            return 'holds ' .. tostring(holds)
        end
    )",
                                          t);
    {
        // The module-level description of the same trigger name.
        Archive::EditTransaction transaction(dbId);
        auto edited = Archive::editObject<IoModule>(module, dbId);
        edited->package().moduleMain = QStringLiteral("main.lua");
        writeScriptFile(packageFolder(edited->package().uuid) + "/main.lua",
                        "module:trigger('Same').description_handler = function() return "
                        "'module' end");
        transaction.commit();
    }
    const auto instance = addInstance(module, 1);
    const IoMTriggerData first = ioData(typeId(t, 16, 0), instance, {{"N", "1"}});
    const IoMTriggerData second = ioData(typeId(t, 16, 1), instance, {{"N", "2"}});
    const IoMTriggerData anyInstance = ioData(typeId(t, 16, 1), 0xFFFFFFFFu, {{"N", "3"}});
    const auto a = addTrigger(1, TRIGGER_IO_MODULE, &first, {}, {});
    const auto b = addTrigger(2, TRIGGER_IO_MODULE, &second, {}, {});
    const auto c = addTrigger(3, TRIGGER_IO_MODULE, &anyInstance, {}, {});
    const auto negated = addIoCondition(ioData(typeId(t, 17, 0), instance), true);
    const auto plain = addIoCondition(ioData(typeId(t, 17, 0), instance), false);
    startService();
    const auto describe = [](std::uint32_t array, Archive::ObjectId id) {
        return IoM::getTriggerConditionActionDescription(IoMObjectKey{0, array, id}).toStdString();
    };
    // Both type ids of the shared name reach one runtime.
    EXPECT_EQ(describe(16, a), "instance 1");
    EXPECT_EQ(describe(16, b), "instance 2");
    EXPECT_EQ(describe(16, c), "module");
    EXPECT_EQ(describe(17, negated), "holds false");
    EXPECT_EQ(describe(17, plain), "holds true");
}

// The window asks for descriptions and issues on the main thread. A handler that never returns
// keeps the runtime busy for its whole time limit: the window's wait ends at its own bound with
// the fallback and one line, further asks give the fallback at once, and once the runtime is
// free again the texts come back.
TEST_F(IoMInstanceSurfaceTest, ABusyRuntimeGivesTheWindowTheFallbackAndTheWindowGoesOn)
{
    struct Case
    {
        const char* name;
        // What the window asks for the action; empty when the runtime gives the fallback.
        std::function<QStringList(const IoMObjectKey&)> ask;
        const char* logged;
    };
    const Case cases[] = {
        {"description",
         [](const IoMObjectKey& key) {
             const QString text = IoM::getTriggerConditionActionDescription(key);
             return text.isEmpty() ? QStringList() : QStringList{text};
         },
         "IO module description not answered within 500 ms: shown without it"},
        {"issues",
         [](const IoMObjectKey& key) { return IoM::getTriggerConditionActionIssues(key); },
         "IO module issues not answered within 500 ms: shown without them"},
    };
    IoMTemplateSet t{{}, {}, {"Endless", "Fine"}, {}, {}, 100};
    const auto module = addInstanceModule(R"(
        for _, name in ipairs({'Endless', 'Fine'}) do
            local endless = name == 'Endless'
            local action = instance:action(name)
            action.description_handler = function()
                while endless do end
                return 'fine'
            end
            action.issues_handler = function()
                while endless do end
                return {'fine'}
            end
        end
    )",
                                          t);
    const auto instance = addInstance(module, 1);
    const auto endless = addIoAction(ioData(typeId(t, 18, 0), instance));
    const auto fine = addIoAction(ioData(typeId(t, 18, 1), instance));
    startService();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLines();
        EXPECT_EQ(c.ask(IoMObjectKey{0, 18, fine}), QStringList{"fine"});
        EXPECT_TRUE(c.ask(IoMObjectKey{0, 18, endless}).isEmpty());
        // The runtime is still busy: no wait, no new line.
        EXPECT_TRUE(c.ask(IoMObjectKey{0, 18, fine}).isEmpty());
        EXPECT_EQ(linesWith(c.logged).size(), 1u) << ::testing::PrintToString(lines());
        // The handler is stopped at its limit; then the runtime answers again.
        IoM::heartbeat();
        EXPECT_EQ(c.ask(IoMObjectKey{0, 18, fine}), QStringList{"fine"});
        EXPECT_FALSE(linesWith("IO module script exceeded its time limit").empty());
    }
}

TEST_F(IoMInstanceSurfaceTest, MatchIdsRunOutToZeroWhichKeepsItsFirstValue)
{
    startService(); // before the module: the runtime thread builds nothing of it
    const auto module = addInstanceModule(R"(
        instance:trigger('Pressed').test = function(value) return value == 'first' end
    )",
                                          oneOfEach);
    const auto instance = addInstance(module, 1);
    Local local = loadLocally(module, instance, R"(
        instance:trigger('Pressed').test = function(value) return value == 'first' end
    )");
    RecordingAccess access;
    TriggerManager::instance().activate();
    TriggerManager::instance().setIoModuleTriggerAccess(&access);
    IoMRuntimeTrigger<IoMInstance>& trigger = *local.instance->trigger("Pressed");
    lua_State* L = local.module->luaState();
    const auto text = [L](const char* value) {
        lua_pushstring(L, value);
        return LuaBind::LuaRef::popTop(L);
    };
    const std::uint32_t taken = IoMRuntimeTrigger<IoMInstance>::matchIdCount - 1;
    for (std::uint32_t i = 0; i < taken; ++i) {
        trigger.fire(LuaBind::LuaRef(L), L);
        if (i % 1000 == 999)
            TriggerManager::instance().processEvents(false);
    }
    trigger.fire(text("first"), L);
    trigger.fire(text("second"), L);
    TriggerManager::instance().processEvents(false);
    ASSERT_EQ(access.clears.size(), taken + 2);
    EXPECT_EQ(access.clears.front(), 1);
    EXPECT_EQ(access.clears[taken - 1], static_cast<std::int32_t>(taken));
    EXPECT_EQ(access.clears[taken], 0);
    EXPECT_EQ(access.clears[taken + 1], 0);
    std::vector<ScriptApi::Variant> variables;
    EXPECT_TRUE(trigger.test(0, {}, variables));
    EXPECT_EQ(trigger.pendingMatches(), taken + 1);

    // A cleared id is taken again once the ids above it are used up.
    trigger.clearMatch(500);
    trigger.clearMatch(0);
    trigger.fire(LuaBind::LuaRef(L), L);
    TriggerManager::instance().processEvents(false);
    EXPECT_EQ(access.clears.back(), 500);
}

TEST_F(IoMInstanceSurfaceTest, FireBeforeTheRuntimeIsReadyRaises)
{
    const auto module = addInstanceModule(R"(
        instance:action('Show').handler = function()
            local ok, e = pcall(function() instance:trigger('Pressed'):fire('x') end)
            print(tostring(ok) .. ' ' .. (tostring(e):gsub('^.-:%d+: ', '')))
        end
    )",
                                          oneOfEach);
    const auto instance = addInstance(module, 1);
    Local local = loadLocally(module, instance, R"(
        instance:action('Show').handler = function()
            local ok, e = pcall(function() instance:trigger('Pressed'):fire('x') end)
            print(tostring(ok) .. ' ' .. (tostring(e):gsub('^.-:%d+: ', '')))
        end
    )");
    local.instance->doAction(ioData(typeId(oneOfEach, 18, 0), instance), TriggerEvent());
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "5 false Ignoring trigger:fire while IO module manager is not ready"});
    EXPECT_EQ(local.instance->trigger("Pressed")->pendingMatches(), 0u);
}

} // namespace
