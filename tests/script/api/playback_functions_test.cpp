// Whole-show script functions: release, pause and resume through the user command layer, the
// master volume, text slots, web pushes, input state texts and the placeholder inputs.
#include "script_api_test_state.h"

#include "script/lua_controller.h"

#include "output/universe_display_texts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace PlaybackFunctionTests {

using ScriptApiTest::LoggedLine;

constexpr unsigned int api = ScriptApiTest::api;
// The engine's command code of the master volume (carried in the command's time field).
constexpr std::uint32_t setVolumeCode = 29;

class PlaybackFunctionsTest : public ScriptApiTest::ScriptObjectsTest
{
};

TEST_F(PlaybackFunctionsTest, ReleaseAll)
{
    eval("release_all()");
    eval("release_all(2.5)");
    eval("release_all_scenes(0, 2)");
    eval("release_all_timelines(1, 'Lobby')");
    const std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::ReleaseAll);
    EXPECT_EQ(seen[0].value, 2147483647);
    EXPECT_EQ(seen[1].code, PlaybackCommand::ReleaseAll);
    EXPECT_EQ(seen[1].value, 250);
    EXPECT_EQ(seen[2].code, PlaybackCommand::ReleaseAllInGroup);
    EXPECT_EQ(seen[2].value, 0);
    EXPECT_EQ(seen[3].code, PlaybackCommand::ReleaseAllInGroup);
    EXPECT_EQ(seen[3].value, 100);
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{
                           {api, 2, "Script API: Release all in default time"},
                           {api, 2, "Script API: Release all in 2.50s"},
                           {api, 2, "Script API: Release all scenes in group Lobby in 0.00s"},
                           {api, 2, "Script API: Release all timelines in group Lobby in 1.00s"}}));
    eval("release_all(0, 9)");
    eval("release_all(0, 'Nowhere')");
    EXPECT_TRUE(takeSeen().empty());
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{
                           {api, 2, "Script API: Invalid group number specified [9]"},
                           {api, 2, "Script API: Invalid group name specified [Nowhere]"}}));
    EXPECT_EQ(eval("return tostring(stop_all)"), "nil");
    open(0);
    EXPECT_EQ(eval("return type(stop_all) .. type(release_all) .. tostring(get_input_count)"),
              "functionfunctionnil");
}

TEST_F(PlaybackFunctionsTest, PauseResumeAndOverrides)
{
    eval("pause_all() resume_all() clear_all_overrides(0.5)");
    const std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].code, PlaybackCommand::PauseAllTimelines);
    EXPECT_EQ(seen[1].code, PlaybackCommand::ResumeAllTimelines);
    EXPECT_EQ(lines().size(), 3u);
}

// The low byte of the level, at most 100.
TEST_F(PlaybackFunctionsTest, Volume)
{
    for (const char* level : {"150", "300", "-1", "40"})
        eval(std::string("set_volume(") + level + ")");
    const std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 4u);
    const std::int64_t expected[] = {100, 44, 100, 40};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].code, setVolumeCode);
        EXPECT_EQ(seen[i].time, expected[i]) << i;
    }
    EXPECT_EQ(eval("return set_volume('loud')"),
              "error: Script API: Can't convert string to integer");
}

TEST_F(PlaybackFunctionsTest, StateTextsAndPlaceholders)
{
    EXPECT_EQ(eval("return button_state_to_string(0) .. button_state_to_string(3) .. '[' .. "
                   "button_state_to_string(4) .. digital_input_to_string(2) .. ']' .. "
                   "digital_input_to_string(1)"),
              "pressrelease[]high");
    EXPECT_EQ(eval("return select('#', get_input(1))"), "0");
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(eval("return select('#', get_input('x'))"), "0");
    EXPECT_EQ(eval("get_input('%n%s')"), "nil");
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{
                           {api, 2, "Script API: Invalid data requested from input [x]."},
                           {api, 2, "Script API: Invalid data requested from input [%n%s]."}}));
    EXPECT_EQ(eval("return tostring(get_dmx_input(1)) .. get_input_count() .. get_output_count() "
                   ".. tostring(get_temperature()) .. tostring(get_input_type(1))"),
              "nil00nilnil");
    EXPECT_EQ(eval("return output.force_sacn_output(1)"), "nil");
    open(3);
    EXPECT_EQ(eval("return get_dmx_input(1)"), "0");
}

// The low 16 bits of the argument name the output kind of the logged command.
TEST_F(PlaybackFunctionsTest, OutputSwitches)
{
    eval("disable_output(16) enable_output(16) disable_output(65536 + 4) enable_output(-65535)");
    const auto name = [](std::uint16_t kind) { return outputProtocolName(kind).toStdString(); };
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{{api, 2, "Script API: Disable " + name(16)},
                                                {api, 2, "Script API: Enable " + name(16)},
                                                {api, 2, "Script API: Disable " + name(4)},
                                                {api, 2, "Script API: Enable " + name(1)}}));
    EXPECT_EQ(eval("disable_output('sacn')"), "error: Script API: Can't convert string to integer");
    EXPECT_EQ(eval("enable_output()"), "error: Script API: Can't convert unknown type to integer");
    EXPECT_TRUE(lines().empty());
}

TEST_F(PlaybackFunctionsTest, TextSlots)
{
    EXPECT_EQ(eval("return '[' .. get_text_slot('nope') .. ']'"), "[]");
    EXPECT_EQ(eval("return '[' .. get_text_slot('%n\xff') .. ']'"), "[]");
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{
                           {api, 2, "Script API: (get_text_slot) Invalid text slot [nope]"},
                           {api, 2, "Script API: (get_text_slot) Invalid text slot [%n\xff]"}}));
}

// An event filter on the application sees the one posted push request.
TEST_F(PlaybackFunctionsTest, PushToWeb)
{
    struct Filter : QObject
    {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == LuaController::LuaPushRequestEvent::eventType()) {
                const auto* push = static_cast<LuaController::LuaPushRequestEvent*>(event);
                pushes.push_back(push->key + '=' + push->value);
            }
            return false;
        }
        QStringList pushes;
    } filter;
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    QCoreApplication::instance()->installEventFilter(&filter);
    eval("push_to_web('k', 'v') push_to_web('%n', '\xff')");
    QCoreApplication::sendPostedEvents(QCoreApplication::instance());
    QCoreApplication::instance()->removeEventFilter(&filter);
    EXPECT_EQ(filter.pushes, (QStringList{QStringLiteral("k=v"), QString::fromLatin1("%n=\xff")}));
}

} // namespace PlaybackFunctionTests
