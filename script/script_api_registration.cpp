#include "script/script_api_registration.h"

#include "script/api/adjustment.h"
#include "script/api/content_target.h"
#include "script/api/controller.h"
#include "script/api/group.h"
#include "script/api/hju.h"
#include "script/api/muv.h"
#include "script/api/override.h"
#include "script/api/playback_group.h"
#include "script/api/replication.h"
#include "script/api/script_api_support.h"
#include "script/api/script_date_time.h"
#include "script/api/script_object_lookups.h"
#include "script/api/script_playback_functions.h"
#include "script/api/script_project.h"
#include "script/api/script_system_functions.h"
#include "script/api/script_time_functions.h"
#include "script/api/script_trigger_functions.h"
#include "script/api/static_scene.h"
#include "script/api/timeline.h"
#include "script/api/touch_device.h"
#include "script/api/universe.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/variant_proxy.h"

#include "components/lx_engine/playback/api_versions.h"

#include <lua.hpp>

namespace ScriptApi {

namespace {

constexpr int anyVersion = 0xFFFF;

struct FunctionRow
{
    const char* name;
    int lowest;
    int highest;
    bool globalOnly;
    lua_CFunction entry;
};

struct ConstantRow
{
    const char* name;
    lua_Integer value;
    int lowest;
    int highest;
};

// In registration order; where two rows share a name the version picks one.
const FunctionRow functionRows[] = {
    {"get_timelines", 10, anyVersion, false, &getTimelines},
    {"get_scenes", 10, anyVersion, false, &getScenes},
    {"get_playback_groups", 10, anyVersion, false, &getPlaybackGroups},
    {"get_playback_group", 10, anyVersion, false, &getPlaybackGroup},
    {"get_touch_device", 10, anyVersion, false, &getTouchDevice},
    {"get_controllers", 9, anyVersion, false, &getControllers},
    {"reset", 7, anyVersion, false, &noEffect},
    {"get_remote_devices", 7, anyVersion, false, &getRemoteDevices},
    {"get_input_count", 7, anyVersion, false, &answerZero},
    {"get_input_type", 7, anyVersion, false, &answerNil},
    {"get_input_threshold", 7, anyVersion, false, &answerNil},
    {"get_output_count", 7, anyVersion, false, &answerZero},
    {"hash_string", 7, anyVersion, false, &hashString},
    {"hash_table", 7, anyVersion, false, &hashTable},
    {"get_trigger_number", 5, anyVersion, false, &getTriggerNumber},
    {"enqueue_local_trigger", 5, anyVersion, false, &enqueueTrigger<true, false>},
    {"force_local_trigger", 5, anyVersion, false, &enqueueTrigger<false, false>},
    {"get_network_primary", 4, anyVersion, false, &getCurrentController},
    {"get_dmx_input", 4, anyVersion, false, &answerNil},
    {"get_dmx_input", 0, 3, false, &answerZero},
    {"get_log_level", 4, anyVersion, false, &getLogLevel},
    {"set_log_level", 4, anyVersion, false, &noEffect},
    {"get_syslog_enabled", 4, anyVersion, false, &answerFalse},
    {"get_syslog_ip_address", 4, anyVersion, false, &getSyslogIpAddress},
    {"get_ntp_enabled", 4, anyVersion, false, &answerFalse},
    {"get_ntp_ip_address", 4, anyVersion, false, &getSyslogIpAddress},
    {"force_trigger", 4, anyVersion, false, &enqueueTrigger<false, true>},
    {"format_raw_data", 4, anyVersion, false, &formatRawData},
    {"get_fqw_universe", 4, anyVersion, false, &getFqwUniverse},
    {"get_location", 3, anyVersion, false, &getLocation},
    {"set_volume", 3, anyVersion, false, &setVolume},
    {"get_adjustment", 3, anyVersion, false, &answerNil},
    {"get_temperature", 2, anyVersion, false, &answerNil},
    {"get_temperature", 0, 1, false, &answerNil},
    {"inject_trigger", 0, 0, false, &enqueueTrigger<true, true>},
    {"get_input", 0, anyVersion, false, &getInput},
    {"stop_all", 0, 0, false, &releaseAll},
    {"stop_all_timelines", 0, 0, false, &releaseAllTimelines},
    {"stop_all_scenes", 0, 0, false, &releaseAllScenes},
    {"digital_input_to_string", 0, anyVersion, false, &digitalInputToString},
    {"button_state_to_string", 0, anyVersion, false, &buttonStateToString},
    {"get_fan_speed", 0, anyVersion, false, &answerNil},
    {"pause_all", 0, anyVersion, false, &pauseAll},
    {"resume_all", 0, anyVersion, false, &resumeAll},
    {"release_all", 0, anyVersion, false, &releaseAll},
    {"release_all_timelines", 0, anyVersion, false, &releaseAllTimelines},
    {"release_all_scenes", 0, anyVersion, false, &releaseAllScenes},
    {"enable_output", 0, anyVersion, false, &enableOutput},
    {"disable_output", 0, anyVersion, false, &disableOutput},
    {"log", 0, anyVersion, false, &logMessage},
    {"enqueue_trigger", 0, anyVersion, false, &enqueueTrigger<true, true>},
    {"push_to_web", 0, anyVersion, false, &pushToWeb},
    {"is_controller_online", 0, anyVersion, false, &isControllerOnline},
    {"get_resource_path", 0, anyVersion, false, &getResourcePath},
    {"get_text_slot", 0, anyVersion, false, &getTextSlot},
    {"set_text_slot", 0, anyVersion, false, &setTextSlot},
    {"set_timecode_bus_enabled", 0, anyVersion, false, &noEffect},
    {"clear_all_overrides", 0, anyVersion, false, &clearAllOverrides},
    {"get_trigger_variable", 0, anyVersion, true, &getTriggerVariable},
    {"get_timeline", 0, anyVersion, false, &getTimeline},
    {"get_scene", 0, anyVersion, false, &getScene},
    {"get_group", 0, anyVersion, false, &getGroup},
    {"get_fixture_override", 0, anyVersion, false, &getFixtureOverride},
    {"get_group_override", 0, anyVersion, false, &getGroupOverride},
    {"get_dmx_universe", 0, anyVersion, false, &getDmxUniverse},
    {"get_artnet_universe", 0, anyVersion, false, &getArtnetUniverse},
    {"get_dravelink_universe", 0, anyVersion, false, &getDravelinkUniverse},
    {"get_sacn_universe", 0, anyVersion, false, &getSacnUniverse},
    {"get_kinet_universe", 0, anyVersion, false, &getKinetUniverse},
    {"get_content_target", 0, anyVersion, false, &answerNil},
    {"get_muv", 0, anyVersion, false, &getMuv},
    {"get_hju", 0, anyVersion, false, &getHju},
    {"get_current_project", 0, anyVersion, false, &getCurrentProject},
    {"get_current_controller", 0, anyVersion, false, &getCurrentController},
};

// In registration order: device types of versions 10 and 9, the version-7 block, the FQW port
// kinds with FQW10 and FQW20, FQW, content targets and transitions, the version-1 block, the
// FQW port kinds again, then the constants of every version.
const ConstantRow constantRows[] = {
    {"WKQ", 116, 10, anyVersion},
    {"WKQ5", 117, 10, anyVersion},
    {"WKQ8", 118, 10, anyVersion},
    {"MUVG4", 114, 9, anyVersion},
    {"MUVD4", 115, 9, anyVersion},
    {"ANALOG", 0, 7, anyVersion},
    {"DIGITAL", 1, 7, anyVersion},
    {"CONTACT_CLOSURE", 2, 7, anyVersion},
    {"HJU", 104, 7, anyVersion},
    {"MUVA", 105, 7, anyVersion},
    {"MUVD", 106, 7, anyVersion},
    {"HJV", 107, 7, anyVersion},
    {"YGN", 108, 7, anyVersion},
    {"FQW20", 109, 7, anyVersion},
    {"FQW10", 110, 7, anyVersion},
    {"GNV5", 111, 7, anyVersion},
    {"GNV8", 112, 7, anyVersion},
    {"ZAZO", 113, 7, anyVersion},
    {"HASH_MD4", 0, 7, anyVersion},
    {"HASH_MD5", 1, 7, anyVersion},
    {"HASH_SHA1", 2, 7, anyVersion},
    {"HASH_SHA224", 3, 7, anyVersion},
    {"HASH_SHA256", 4, 7, anyVersion},
    {"HASH_SHA384", 5, 7, anyVersion},
    {"HASH_SHA512", 6, 7, anyVersion},
    {"FQW_DMX", 128, 4, anyVersion},
    {"FQW_SPI", 256, 4, anyVersion},
    {"FQW10", 110, 4, anyVersion},
    {"FQW20", 109, 4, anyVersion},
    {"FQW", 128, 4, 4},
    {"TARGET_3", 2, 3, anyVersion},
    {"TARGET_4", 3, 3, anyVersion},
    {"TARGET_5", 4, 3, anyVersion},
    {"TARGET_6", 5, 3, anyVersion},
    {"TARGET_7", 6, 3, anyVersion},
    {"TARGET_8", 7, 3, anyVersion},
    {"OVERLAY_1", 2, 0, 2},
    {"OVERLAY_2", 3, 0, 2},
    {"OVERLAY_3", 4, 2, 2},
    {"OVERLAY_4", 5, 2, 2},
    {"SNAP", 0, 2, anyVersion},
    {"PAN_LEFT", 1, 2, anyVersion},
    {"PAN_RIGHT", 2, 2, anyVersion},
    {"LOG_CRITICAL", 0, 1, anyVersion},
    {"LOG_TERSE", 1, 1, anyVersion},
    {"LOG_NORMAL", 2, 1, anyVersion},
    {"LOG_EXTENDED", 3, 1, anyVersion},
    {"LOG_VERBOSE", 4, 1, anyVersion},
    {"LOG_DEBUG", 5, 1, anyVersion},
    {"HIGH", 1, 1, anyVersion},
    {"LOW", 0, 1, anyVersion},
    {"REAL_TIME", 1, 1, anyVersion},
    {"DMX", 1, 1, anyVersion},
    {"DRAVELINK", 2, 1, anyVersion},
    {"ARTNET", 4, 1, anyVersion},
    {"KINET", 8, 1, anyVersion},
    {"SACN", 16, 1, anyVersion},
    {"DVI", 32, 1, anyVersion},
    {"MUV_DMX", 64, 1, anyVersion},
    {"FQW_DMX", 128, 6, anyVersion},
    {"FQW_SPI", 256, 6, anyVersion},
    {"MUV80", 101, 0, anyVersion},
    {"MUV44", 102, 0, anyVersion},
    {"MUV08", 103, 0, anyVersion},
    {"RELEASED", 3, 0, anyVersion},
    {"PRESSED", 0, 0, anyVersion},
    {"HELD", 1, 0, anyVersion},
    {"REPEAT", 2, 0, anyVersion},
    {"OFF", 0, 0, anyVersion},
    {"ON", 1, 0, anyVersion},
    {"SLOW_FLASH", 2, 0, anyVersion},
    {"FAST_FLASH", 3, 0, anyVersion},
    {"DOUBLE_FLASH", 4, 0, anyVersion},
    {"BLINK", 5, 0, anyVersion},
    {"PULSE", 6, 0, anyVersion},
    {"SINGLE", 7, 0, anyVersion},
    {"RAMP_ON", 8, 0, anyVersion},
    {"RAMP_OFF", 9, 0, anyVersion},
    {"DEFAULT", 0, 0, anyVersion},
    {"TCODE_1", 100, 0, anyVersion},
    {"TCODE_2", 101, 0, anyVersion},
    {"TCODE_3", 102, 0, anyVersion},
    {"TCODE_4", 103, 0, anyVersion},
    {"TCODE_5", 104, 0, anyVersion},
    {"TCODE_6", 105, 0, anyVersion},
    {"AUDIO_1", 200, 0, anyVersion},
    {"AUDIO_2", 201, 0, anyVersion},
    {"AUDIO_3", 202, 0, anyVersion},
    {"AUDIO_4", 203, 0, anyVersion},
    {"VOLUME", 0, 0, anyVersion},
    {"LEFT", 0, 0, anyVersion},
    {"RIGHT", 1, 0, anyVersion},
    {"COMBINED", 2, 0, anyVersion},
    {"HIGH_PRIORITY", 10, 0, anyVersion},
    {"ABOVE_NORMAL_PRIORITY", 5, 0, anyVersion},
    {"NORMAL_PRIORITY", 0, 0, anyVersion},
    {"BELOW_NORMAL_PRIORITY", -5, 0, anyVersion},
    {"LOW_PRIORITY", -10, 0, anyVersion},
    {"PRIMARY", 0, 0, anyVersion},
    {"SECONDARY", 1, 0, anyVersion},
};

template <typename Row> bool inVersion(const Row& row, int version)
{
    return version >= row.lowest && version <= row.highest;
}

// The target opened afresh from the global table, with the panic handler that turns a Lua
// panic into an exception; done before every group.
LuaBind::Namespace openTarget(lua_State* L, const char* namespaceName)
{
    lua_atpanic(L, &LuaBind::throwingPanic);
    const LuaBind::Namespace global = LuaBind::Namespace::global(L);
    return namespaceName ? global.beginNamespace(namespaceName) : global;
}

} // namespace

std::uint16_t currentApiVersion()
{
    return LxEngine::currentScriptApiVersion();
}

QString apiVersionName(std::uint16_t version)
{
    return LxEngine::scriptApiVersionName(version);
}

void registerApi(lua_State* L, int version, const char* namespaceName)
{
    // 1. Classes and namespaces gated by version.
    {
        const LuaBind::Namespace target = openTarget(L, namespaceName);
        if (version >= 10)
            PlaybackGroup::registerClass(target, version);
        if (version >= 7)
            registerWebServerNamespace(target);
        if (version >= 3) {
            Adjustment::registerClass(target, version);
            registerProtocolInterfaceNamespace(target);
        }
        if (version >= 1) {
            registerSystemNamespace(target, version);
            Replication::registerClass(target, version);
            target.rawFunction("get_current_replication", &answerNil);
        } else {
            registerHardwareNamespace(target);
        }
    }
    // 2. Classes of every version.
    {
        const LuaBind::Namespace target = openTarget(L, namespaceName);
        VariantProxy::registerClass(L, target);
        Controller::registerClass(target, version);
        StaticScene::registerClass(target, version);
        Timeline::registerClass(target, version);
        Group::registerClass(target, version);
        Override::registerClass(target, version);
        Universe::registerClass(target, version);
        ContentTarget::registerClass(target, version);
        MUV::registerClass(target, version);
        HJU::registerClass(target, version);
        TouchDevice::registerClass(target, version);
        Project::registerClass(target, version);
        ScriptDateTime::registerClass(target, version);
        registerTimeFunctions(target, version);
        registerOutputNamespace(target);
    }
    // 3. Functions.
    {
        const LuaBind::Namespace target = openTarget(L, namespaceName);
        for (const FunctionRow& row : functionRows)
            if (inVersion(row, version) && (!row.globalOnly || target.isGlobal()))
                target.rawFunction(row.name, row.entry);
    }
    // 4. Constants: plain globals, or read-only in a named table.
    {
        const LuaBind::Namespace target = openTarget(L, namespaceName);
        for (const ConstantRow& row : constantRows)
            if (inVersion(row, version))
                target.constant(row.name, row.value);
    }
}

} // namespace ScriptApi
