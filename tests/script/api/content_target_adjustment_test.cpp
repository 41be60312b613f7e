// Content targets and adjustments from scripts: the lookups that answer nil whatever they are
// given, the content target's master through the command layer, the transition record read
// leniently from any arguments, and the engine's effect-free adjustments. The objects reach
// the scripts as the globals "ct" and "adj" (no lookup hands them out).
#include "script_api_test_state.h"

#include "script/api/adjustment.h"
#include "script/api/content_target.h"

#include "script/api/adjustment_transition.h"

#include "components/lx_engine/playback/playback_command.h"
#include "model/adjustment.h"
#include "model/composition.h"
#include "model/target_key_texts.h"

#include <gtest/gtest.h>

#include <climits>

namespace ContentTargetAdjustmentTests {

using ScriptApiTest::api;
using ScriptApiTest::LoggedLine;

class ContentTargetAdjustmentTest : public ScriptApiTest::ScriptObjectsTest
{
protected:
    void SetUp() override
    {
        ScriptObjectsTest::SetUp();
        auto composition = Archive::ObjectPtr<Composition>::create();
        composition->setUserId(UserObjectId(261, QStringLiteral("Wall")));
        composition->insertTarget(2, ::ContentTarget());
        addCommitted(composition, compositionId);
        auto adjustment = Archive::ObjectPtr<::Adjustment>::create();
        adjustment->userId = UserObjectId(4, QStringLiteral("Tilt"));
        adjustment->ownerId = 77;
        addCommitted(adjustment, adjustmentId);
        bindObjects();
        takeSeen();
        lines();
    }

    // The globals "ct" (content target 2 of the composition) and "adj" in the open state.
    void bindObjects()
    {
        LuaBind::push(L, ScriptApi::ContentTarget(compositionId, 2));
        lua_setglobal(L, "ct");
        LuaBind::push(L, ScriptApi::Adjustment(adjustmentId));
        lua_setglobal(L, "adj");
    }

    static constexpr Archive::ObjectId compositionId = 3;
    static constexpr Archive::ObjectId adjustmentId = 9;
    // Content target 2 above the low byte (5) of composition number 261, kind 2.
    static constexpr std::uint32_t key = (2u << 24) | (5u << 16) | 2u;
};

TEST_F(ContentTargetAdjustmentTest, MasterGoesThroughTheCommandLayer)
{
    EXPECT_EQ(eval("ct:set_master_intensity(0.25, 1)"), "nil");
    const std::string name = groupFaderKeyText(key).toStdString();
    EXPECT_EQ(lines(),
              (std::vector<LoggedLine>{
                  {api, 4, "Script API: Set content target " + name + " to 25% in 1.00s"}}));
    const std::vector<ApiTest::Seen> seen = takeSeen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].index, key);
    EXPECT_EQ(seen[0].value, 0x4000);
    EXPECT_EQ(eval("ct:set_master_intensity('x')"),
              "error: Script API: Can't convert string to fraction");
    EXPECT_EQ(eval("local v = ct.master_intensity_level "
                   "return v.range"),
              "100");
    open(0);
    LuaBind::push(L, ScriptApi::ContentTarget(compositionId, 2));
    lua_setglobal(L, "ct");
    EXPECT_EQ(eval("return tostring(ct.set_master_intensity)"), "nil");
}

TEST_F(ContentTargetAdjustmentTest, TransitionsChangeNothing)
{
    for (const char* object : {"ct", "adj"}) {
        EXPECT_EQ(eval(std::string("local o = ") + object +
                       " return select('#', o:transition_rotation(90, 0, 2)) .. ' ' .. "
                       "o.rotation_offset .. ' ' .. select('#', o:transition_x_position(1, 2)) .. "
                       "' ' .. o.x_position_offset .. ' ' .. "
                       "select('#', o:transition_y_position('x', {}, nil, 'y')) .. ' ' .. "
                       "o.y_position_offset"),
                  "0 0.0 0 0.0 0 0.0")
            << object;
    }
    EXPECT_TRUE(takeSeen().empty());
    EXPECT_TRUE(lines().empty());
}

TEST_F(ContentTargetAdjustmentTest, LookupsAnswerNil)
{
    EXPECT_EQ(
        eval("return tostring(get_content_target(261, 2)) .. tostring(get_content_target(261, 3)) "
             ".. tostring(get_content_target('a', {})) .. tostring(get_content_target()) .. "
             "tostring(get_adjustment(4)) .. tostring(get_adjustment('x'))"),
        "nilnilnilnilnilnil");
    EXPECT_TRUE(lines().empty());
    // The classes have no table of their own: their presence is their metatable.
    for (int version : {0, 2, 3, 12}) {
        open(version);
        lua_settop(L, 0);
        EXPECT_EQ(luaL_getmetatable(L, "Adjustment") == LUA_TTABLE, version >= 3) << version;
        EXPECT_EQ(luaL_getmetatable(L, "ContentTarget"), LUA_TTABLE) << version;
        EXPECT_EQ(eval("return tostring(get_adjustment ~= nil)"), version >= 3 ? "true" : "false");
    }
}

// Members of objects whose composition or adjustment has gone do nothing and raise nothing.
TEST_F(ContentTargetAdjustmentTest, RemovedObjectsMakeMembersNoOps)
{
    remove<Composition>(compositionId);
    remove<::Adjustment>(adjustmentId);
    EXPECT_EQ(
        eval("ct:set_master_intensity(1) ct:transition_rotation(1) adj:transition_x_position(1) "
             "return ct.rotation_offset + adj.y_position_offset"),
        "0.0");
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(takeSeen().empty());
}

// The record as the methods read it: defaults for missing or unreadable arguments, targets in
// 16.16 truncated toward zero and saturated, the flag and 360 for rotations only.
TEST_F(ContentTargetAdjustmentTest, TransitionRecordFromArguments)
{
    using ScriptApi::AdjustmentKind;
    struct Row
    {
        const char* arguments;
        AdjustmentKind kind;
        std::int32_t target;
        std::int16_t second;
        std::int32_t fade, delay;
        std::uint8_t flag;
        std::uint16_t extra3;
    };
    const std::vector<Row> rows = {
        {"90, 0, 2", AdjustmentKind::Rotation, 90 * 65536, 0, 200, 0, 0, 360},
        {"-1.5, 7, 0.5, 1, true", AdjustmentKind::Rotation, -98304, 7, 50, 100, 1, 360},
        {"0.5, 1, 2, 3, true", AdjustmentKind::XPosition, 32768, 1, 200, 300, 0, 0},
        {"", AdjustmentKind::YPosition, 0, 0, 0, 0, 0, 0},
        {"'x', {}, 'y', nil, 'z'", AdjustmentKind::Rotation, 0, 0, 0, 0, 0, 360},
        {"1e30, 70000", AdjustmentKind::XPosition, INT_MAX, 4464, 0, 0, 0, 0},
        {"-1e30", AdjustmentKind::XPosition, INT_MIN, 0, 0, 0, 0, 0},
        {"0/0", AdjustmentKind::YPosition, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        const std::string code =
            std::string("return 0, ") + (*row.arguments ? row.arguments : "nil");
        lua_settop(L, 0);
        ASSERT_EQ(luaL_loadstring(L, code.c_str()), LUA_OK);
        ASSERT_EQ(lua_pcall(L, 0, LUA_MULTRET, 0), LUA_OK);
        if (!*row.arguments)
            lua_settop(L, 1);
        const ScriptApi::AdjustmentTransition record =
            ScriptApi::AdjustmentTransition::fromLua(L, 2, row.kind);
        EXPECT_EQ(record.target, row.target) << row.arguments;
        EXPECT_EQ(record.secondValue, row.second) << row.arguments;
        EXPECT_EQ(record.fade, row.fade) << row.arguments;
        EXPECT_EQ(record.delay, row.delay) << row.arguments;
        EXPECT_EQ(record.flag, row.flag) << row.arguments;
        EXPECT_EQ(record.extra1, 0);
        EXPECT_EQ(record.extra2, 0u);
        EXPECT_EQ(record.extra3, row.extra3) << row.arguments;
    }
}

} // namespace ContentTargetAdjustmentTests
