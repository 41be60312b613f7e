// Scripts address remote I/O devices, button panels, touch stations, controllers and playback
// groups by number: the device keys, the answers from the device-type table and the project,
// and the refusals they log.
#include "script_api_test_state.h"

#include "script/api/controller.h"
#include "script/api/hju.h"
#include "script/api/muv.h"

#include "model/controller.h"
#include "model/project_properties.h"

#include <gtest/gtest.h>

namespace DeviceObjectTests {

using ScriptApiTest::api;
using ScriptApiTest::LoggedLine;

class DeviceObjectsTest : public ScriptApiTest::ScriptObjectsTest
{
protected:
    // The key of the device object that `code` returns.
    template <typename T> std::uint16_t keyOf(const std::string& code)
    {
        eval(code);
        const T* device = LuaBind::testClass<T>(L, 1);
        return device ? device->key : 0;
    }
};

TEST_F(DeviceObjectsTest, DeviceKeys)
{
    EXPECT_EQ(keyOf<ScriptApi::HJU>("return get_hju(3)"), 872);
    EXPECT_EQ(keyOf<ScriptApi::MUV>("return get_muv(106, 2)"), 618);
    EXPECT_EQ(eval("return get_muv('a', 2)"), "error: Script API: Can't convert string to integer");
}

TEST_F(DeviceObjectsTest, MuvAnswersFromTheTypeTableAndTheProject)
{
    EXPECT_EQ(eval("local m = get_muv(101, 1) return m:get_input_count() .. m:get_output_count() "
                   ".. get_muv(102, 1):get_output_count() .. get_muv(103, 1):get_output_count() "
                   ".. tostring(m:get_input(1)) .. tostring(m:get_output(1))"),
              "8048falsefalse");
    EXPECT_EQ(eval("return get_muv(101, 4):get_input_type(1)"), "nil");
    EXPECT_EQ(eval("return get_muv(101, 4):get_input_threshold(2)"), "nil");
    EXPECT_EQ(lines(), (std::vector<LoggedLine>{
                           {api, 2, "Script API: MUV is not present on this controller [4]."},
                           {api, 2, "Script API: MUV is not present on this controller [4]."}}));
    EXPECT_EQ(eval("return get_muv(101, 4):get_input_type('x')").substr(0, 13), "error: [strin");
    open(1);
    EXPECT_EQ(eval("local m = get_muv(101, 1) return tostring(m.set_output) .. "
                   "tostring(m.get_output) .. tostring(m.get_input_count)"),
              "nilnilnil");
}

TEST_F(DeviceObjectsTest, HjuButtonsAndLeds)
{
    EXPECT_EQ(eval("local h = get_hju(1) return h:get_state(8) .. h:get_state(9) .. "
                   "h:get_state(0)"),
              "300");
    eval("local h = get_hju(1) h:set_led(1, 10) h:set_led(1, 9) h:set_led(1, -1) h:set_led(9, 1)");
    EXPECT_EQ(lines(),
              (std::vector<LoggedLine>{{api, 2, "Script API: Out of range button for HJU [9]."},
                                       {api, 2, "Script API: Out of range button for HJU [0]."},
                                       {api, 2, "Script API: Invalid value for LED effect."},
                                       {api, 2, "Script API: Invalid value for LED effect."},
                                       {api, 2, "Script API: Out of range button for HJU [9]."}}));
    EXPECT_EQ(eval("get_hju(1):set_led('a', 1)"),
              "error: Script API: Can't convert string to integer");
}

TEST_F(DeviceObjectsTest, ControllersFromTheProject)
{
    auto controller = Archive::ObjectPtr<::Controller>::create();
    controller->setUserId(UserObjectId(4, QStringLiteral("Rack")));
    const Archive::ObjectId id = addCommitted(controller);
    auto properties = Archive::ObjectPtr<ProjectProperties>::create();
    properties->setNetworkPrimaryId(id);
    addCommitted(properties, 0);
    LuaBind::push(L, ScriptApi::Controller(std::int32_t(id)));
    lua_setglobal(L, "c");
    LuaBind::push(L, ScriptApi::Controller(std::int32_t(id + 100)));
    lua_setglobal(L, "missing");
    EXPECT_EQ(eval("return c.number .. c.name .. c.vlan_tag .. tostring(c.online) .. "
                   "tostring(c.is_network_primary) .. missing.number .. "
                   "tostring(missing.is_network_primary)"),
              "4RackNonefalsetrue0false");
}

TEST_F(DeviceObjectsTest, PlaybackGroupsFromVersionTen)
{
    EXPECT_EQ(eval("return get_playback_group(2).name"), "Lobby");
    open(9);
    EXPECT_EQ(eval("return tostring(get_playback_group) .. tostring(PlaybackGroup)"), "nilnil");
}

} // namespace DeviceObjectTests
