// Module runtimes: the module main script in its sandbox, its handlers, the gated members of
// `module`, and cleanup at destruction.
#include "io_m_runtime_fixture.h"

#include "io_modules/io_m_instance_env_module.h"
#include "io_modules/io_m_runtime_module.h"
#include "io_modules/io_m_script_loader.h"

#include <QFile>

namespace {

class IoMRuntimeModuleTest : public IoMRuntimeFixture
{
protected:
    // A loaded runtime of a new module running `script`.
    std::unique_ptr<IoMRuntimeModule> load(const char* script,
                                           const SoftwareVersion& api = {2, 7, 0},
                                           const IoModule::Properties& properties = {})
    {
        const Archive::ObjectId id = addModule(script, api, properties);
        const auto module = Archive::ConstObjectPtr<IoModule>::find(id, dbId);
        const QString folder = packageFolder(module->package().uuid);
        auto runtime = std::make_unique<IoMRuntimeModule>(id, folder);
        runtime->loadScript(script, false);
        return runtime;
    }

    static std::string shared(const IoMRuntimeModule& runtime, const char* key)
    {
        const LuaBind::LuaRef value = runtime.sharedTable().get(key);
        lua_State* L = runtime.luaState();
        value.push();
        std::string text = luaL_tolstring(L, -1, nullptr);
        lua_pop(L, 2);
        return text;
    }
};

// Each gated member read through pcall: the value, or the error raised.
const char* gateProbe = R"(
local function probe(read)
    local ok, value = pcall(read)
    return tostring(value)
end
module.shared_table.time_change = probe(function() return module.time_change end)
module.shared_table.name = probe(function() return module.name end)
module.shared_table.version = probe(function() return module.version end)
module.shared_table.api_version = probe(function() return module.api_version end)
module.shared_table.property_object = probe(function() return module:property_object('Level') end)
module.shared_table.bypass = probe(function() return type(module:property_object('Level', true)) end)
module.shared_table.missing = probe(function() return module:property('50%d') end)
module.shared_table.level = probe(function() return module:property('Level') end)
module.shared_table.trigger = probe(function() return module:trigger('none') end)
)";

TEST_F(IoMRuntimeModuleTest, GatesFollowThePackagesApiVersion)
{
    struct Case
    {
        SoftwareVersion api;
        const char* key;
        const char* shown;
    };
    const SoftwareVersion candidate(2, 2, 0, SoftwareVersion::ReleaseCandidate | 1);
    const Case cases[] = {
        {{2, 1, 0}, "time_change", "nil"},
        {{2, 0, 0}, "time_change", "time_change requires API version 2.1 or newer"},
        {{2, 1, 0}, "name", "name requires API version 2.2 or newer"},
        {candidate, "name", "name requires API version 2.2 or newer"},
        {candidate, "version", "version requires API version 2.2 or newer"},
        {candidate, "api_version", "api_version requires API version 2.2 or newer"},
        {{2, 2, 1}, "name", "Test module"},
        {{2, 2, 1}, "version", "1.2.3"},
        {{2, 2, 1}, "api_version", "2.2.1"},
        {{2, 4, 0}, "property_object", "property_object requires API version 2.5 or newer"},
        {{1, 0, 0}, "bypass", "userdata"},
        {{1, 0, 0}, "missing", "Missing property: 50%d"},
        {{1, 0, 0}, "level", "7"},
        {{2, 7, 0}, "trigger", "nil"},
    };
    for (const Case& c : cases) {
        const auto runtime = load(gateProbe, c.api, {{QStringLiteral("Level"), 7}});
        // Errors raised by methods carry the calling line in front.
        const std::string shown = shared(*runtime, c.key);
        const std::string expected = c.shown;
        EXPECT_TRUE(shown.size() >= expected.size() &&
                    shown.compare(shown.size() - expected.size(), expected.size(), expected) == 0)
            << shown << " / " << c.key << " " << SoftwareVersion::toStdString(c.api);
    }
    EXPECT_TRUE(lines().empty()) << lines().front();
}

TEST_F(IoMRuntimeModuleTest, HandlersRunAsRequestedAndCleanupAtDestruction)
{
    auto runtime = load(R"(
        calls = {}
        local function note(name) return function(...) calls[#calls + 1] = name .. select('#', ...) ; module.shared_table.calls = table.concat(calls, ' ') end end
        module.initialize = note('init')
        module.net_up = note('up')
        module.net_down = note('down')
        module.time_change = note('time')
        module.cleanup = function() print('cleaning up') end
        module.shared_table.same = tostring(module.initialise == module.initialize)
    )");
    EXPECT_EQ(shared(*runtime, "same"), "true");
    runtime->callInitialiseHandler();
    runtime->callNetUpHandler(false);
    runtime->callNetUpHandler(true);
    runtime->callNetDownHandler(false);
    runtime->callNetDownHandler(true);
    runtime->callTimeChangeHandler();
    EXPECT_EQ(shared(*runtime, "calls"), "init0 up1 down1 time0");
    runtime->collectGarbageStep();
    runtime.reset();
    EXPECT_EQ(lines(), std::vector<std::string>{"5 cleaning up"});
}

TEST_F(IoMRuntimeModuleTest, AFailingMainChunkIsLoggedAndItsCleanupStillRuns)
{
    auto runtime = load("module.cleanup = function() print('bye') end error('broken', 0)");
    EXPECT_EQ(lines(), std::vector<std::string>{
                           "2 Error while running module Lua script for IO module Test module "
                           "[broken]"});
    clearLines();
    runtime.reset();
    EXPECT_EQ(lines(), std::vector<std::string>{"5 bye"});
}

TEST_F(IoMRuntimeModuleTest, AMainChunkThatNeverReturnsIsEnded)
{
    auto runtime = load("while true do end");
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].rfind("2 Error while running module Lua script for IO module Test "
                               "module [",
                               0),
              0u);
}

// Finalizers that fail or loop, on live objects and on garbage, neither end the program nor hold
// the runtime: the collector's steps and the destruction end, with one line naming the module,
// and the state keeps answering until it is destroyed.
TEST_F(IoMRuntimeModuleTest, HostileFinalizersAreCutOffAndLoggedWithTheModulesName)
{
    const struct
    {
        const char* script;
        const char* stepLine;
        const char* teardownLine;
    } cases[] = {
        // The sandbox is gone when the module's state is torn down: the finalizer keeps error.
        {"local e = error kept = setmetatable({}, {__gc = function() e('boom', 0) end})", nullptr,
         "2 Error collecting garbage of IO module Test module: error in __gc metamethod (boom)"},
        {"kept = {} for i = 1, 1000 do kept[i] = setmetatable({}, {__gc = function() "
         "while true do end end}) end",
         nullptr,
         "2 Error collecting garbage of IO module Test module: error in __gc metamethod (IO "
         "module script exceeded its time limit (ran "},
        {"for i = 1, 1000 do setmetatable({}, {__gc = function() while true do end end}) end",
         "2 Error collecting garbage of IO module Test module: error in __gc metamethod (IO "
         "module script exceeded its time limit (ran ",
         nullptr},
        {"for i = 1, 3 do setmetatable({}, {__gc = function() error('again', 0) end}) end",
         "2 Error collecting garbage of IO module Test module: error in __gc metamethod (again)",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        clearLines();
        auto runtime = load(c.script);
        EXPECT_TRUE(lines().empty()) << lines().front();
        if (c.stepLine) {
            for (int step = 0; step < 2000 && lines().empty(); ++step)
                runtime->collectGarbageStep();
            ASSERT_FALSE(lines().empty());
            EXPECT_EQ(lines()[0].rfind(c.stepLine, 0), 0u) << lines()[0];
            for (int step = 0; step < 20; ++step)
                runtime->collectGarbageStep();
        }
        EXPECT_EQ(shared(*runtime, "missing"), "nil") << "the state still answers";
        clearLines();
        runtime.reset();
        if (c.teardownLine) {
            ASSERT_EQ(lines().size(), 1u);
            EXPECT_EQ(lines()[0].rfind(c.teardownLine, 0), 0u) << lines()[0];
        }
    }
}

TEST_F(IoMRuntimeModuleTest, TheSandboxHidesTheStatesOtherNamespaces)
{
    auto runtime = load(R"(
        module.shared_table.seen = type(_G) .. type(os) .. type(load) .. type(v2) ..
            type(controllerV12) .. type(iomodulesV270) .. type(controller) .. type(iomodules) ..
            type(iomodules.cloud) .. tostring(iomodules.cloud.connected())
    )");
    EXPECT_EQ(shared(*runtime, "seen"), "nilnilnilnilnilniltabletabletablefalse");
    EXPECT_TRUE(lines().empty()) << lines().front();
}

} // namespace

namespace {

// An instance script's `module` forwards to the module runtime with the same gates.
TEST_F(IoMRuntimeModuleTest, TheInstancesModuleObjectForwardsToTheRuntime)
{
    for (const SoftwareVersion& api : {SoftwareVersion(2, 1, 0), SoftwareVersion(2, 2, 0)}) {
        auto runtime = load("module.shared_table.mark = 'shared'", api, {{"Level", 4}});
        lua_State* L = runtime->luaState();
        IoMInstanceEnvModule::push(L, runtime.get());
        lua_setglobal(L, "envModule");
        ASSERT_EQ(luaL_dostring(L, R"(
            local ok, name = pcall(function() return envModule.name end)
            result = envModule.shared_table.mark .. ' ' .. envModule:property('Level') .. ' ' ..
                tostring(name)
            envModule = nil
            collectgarbage() collectgarbage()
        )"),
                  LUA_OK)
            << lua_tostring(L, -1);
        lua_getglobal(L, "result");
        const std::string result = lua_tostring(L, -1);
        lua_pop(L, 1);
        EXPECT_EQ(result, api.minor == 1 ? "shared 4 name requires API version 2.2 or newer"
                                         : "shared 4 Test module");
    }
}

} // namespace
