// The project's scripts reach the script objects: a Run Script Quick Script compiled into the
// script engine's own state starts timeline 1 at the time of the trigger event it runs for, and
// without an event at the engine's clock.
#include "script_api_test_state.h"

#include "script/lua_controller.h"

#include "components/lx_engine/playback/playback_command.h"
#include "io/trigger_event.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ScriptEngineWiringTests {

// The engine's arrays and those of the triggers and their scripts.
const Archive::ArrayDefinition* wiringArrays()
{
    static const std::vector<Archive::ArrayDefinition> definitions = [] {
        std::vector<Archive::ArrayDefinition> all;
        for (const Archive::ArrayDefinition* d = engineArrayDefinitions(); d->arrayId != -1; ++d)
            all.push_back(*d);
        for (const auto& [id, name] : {std::pair{16, "trigger"},
                                       {17, "trigger_condition"},
                                       {18, "trigger_action"},
                                       {29, "trigger_script"}})
            all.push_back({id, 0xBFFFFFFFu, QString::fromLatin1(name), 20});
        all.push_back({-1, 0, QString(), 0});
        return all;
    }();
    return definitions.data();
}

class ScriptEngineWiringTest : public ScriptApiTest::ScriptObjectsTest
{
protected:
    ScriptEngineWiringTest() { arrayDefinitions = wiringArrays(); }

    void TearDown() override
    {
        LuaController::instance().shutdown();
        ScriptObjectsTest::TearDown();
    }
};

TEST_F(ScriptEngineWiringTest, ARunScriptStartsTheTimelineAtTheEventTime)
{
    constexpr std::uint32_t actionArray = 18;
    LuaController& scripts = LuaController::instance();
    scripts.initialise();
    scripts.compile(actionArray, 900,
                    QStringLiteral("get_timeline(1):start() return get_trigger_number() == 3"));
    TriggerEvent event(1, false, true);
    event.time = 4321;
    takeSeen();
    EXPECT_TRUE(scripts.run(actionArray, 900, &event, 3, "ACTION Run Script"));
    std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::StartTimeline);
    EXPECT_EQ(seen[0].index, 1u);
    EXPECT_EQ(seen[0].time, 4321);

    scripts.compile(actionArray, 901, QStringLiteral("get_scene(7):start() return true"));
    const std::uint64_t before = PlaybackAPI::getCurrentTime();
    EXPECT_TRUE(scripts.run(actionArray, 901, nullptr, -1, "ACTION Run Script"));
    seen = takeSeen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::StartStaticScene);
    EXPECT_GE(std::uint64_t(seen[0].time), before);
    EXPECT_NE(seen[0].time, 4321); // not the last event's time
}

} // namespace ScriptEngineWiringTests
