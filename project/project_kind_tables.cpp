#include "project/project_kind_tables.h"

namespace {

Archive::ArrayDefinition savedKind(int arrayId, const char* name, int capacity)
{
    return {arrayId, savedKindFlags, QString::fromLatin1(name), capacity};
}

Archive::ArrayDefinition transientKind(int arrayId, const char* name, int capacity)
{
    return {arrayId, transientKindFlags, QString::fromLatin1(name), capacity};
}

Archive::ArrayDefinition endOfKinds()
{
    return {-1, 0u, QString(), 0};
}

} // namespace

const std::vector<Archive::ArrayDefinition>& projectKindTable()
{
    // The order is the order in which the database creates the arrays.
    static const std::vector<Archive::ArrayDefinition> table{
        savedKind(0, "misc", 23),
        savedKind(1, "function", 64),
        savedKind(34, "fixture_model", 64),
        savedKind(2, "fixture", 2000),
        savedKind(3, "fixture_element", 2000),
        savedKind(4, "fixture_instance", 4000),
        savedKind(5, "group", 1867),
        savedKind(6, "static_scene", 500),
        savedKind(7, "media_clip", 256),
        savedKind(8, "pixel_matrix", 1830),
        savedKind(9, "frame_array", 1000),
        savedKind(10, "custom_preset", 256),
        savedKind(11, "dynamic_text_font", 128),
        savedKind(12, "dali_interface", 17),
        savedKind(13, "dali_scene", 16),
        savedKind(14, "timeline", 500),
        transientKind(15, "cuelist", 500),
        savedKind(16, "trigger", 1024),
        savedKind(17, "condition", 4096),
        savedKind(18, "action", 4096),
        savedKind(19, "controller", 40),
        savedKind(20, "remote_device", 40),
        savedKind(21, "kinet_power_supply", 80),
        savedKind(23, "layout", 30),
        savedKind(28, "object_folder", 256),
        savedKind(29, "trigger_script", 256),
        savedKind(30, "universe", 80),
        savedKind(31, "dimmercurve", 32),
        savedKind(32, "crossfadepath", 16),
        savedKind(33, "fxtable", 32),
        savedKind(36, "composition", 100),
        savedKind(43, "adjustment", 100),
        savedKind(38, "pixture_container", 30),
        savedKind(40, "io_module", 256),
        savedKind(41, "io_module_instance", 32768),
        savedKind(42, "project_replication", 100),
        savedKind(44, "pixture_group", 2000),
        savedKind(45, "space", 30),
        savedKind(48, "scene", 500),
        savedKind(49, "fixture_sampler", 1830),
        savedKind(50, "station", 100),
        savedKind(51, "background_element", 300),
        savedKind(22, "interface_configuration", 40),
        savedKind(24, "interface_page", 10240),
        savedKind(25, "interface_page_switcher", 10240),
        savedKind(26, "interface_control", 163840),
        savedKind(27, "interface_theme", 40),
        savedKind(39, "interface_font", 160),
        savedKind(35, "user_interface_state", 16),
        transientKind(37, "usage_tracker", 39),
        savedKind(46, "project_condition", 40),
        savedKind(47, "project_value", 800),
        savedKind(52, "schedule", 1000),
        savedKind(53, "integration_bindings", 1000),
        savedKind(54, "playback_groups", 100),
        savedKind(55, "dmx_recordings", 1000),
        savedKind(57, "edmx_pass_through_buses", 8000),
        transientKind(100, "cuelist0", 500),
        endOfKinds(),
    };
    return table;
}

const std::vector<Archive::ArrayDefinition>& overrideStorageKindTable()
{
    static const std::vector<Archive::ArrayDefinition> table{
        savedKind(52, "schedule", 1000),
        savedKind(0, "misc", 1),
        endOfKinds(),
    };
    return table;
}

const std::vector<Archive::ArrayDefinition>& vobKindTable()
{
    static const std::vector<Archive::ArrayDefinition> table{
        savedKind(1, "project", 200),
        savedKind(8, "panorama_content", 5000),
        savedKind(3, "media_clip", 200),
        savedKind(5, "playlist", 200),
        savedKind(6, "schedule", 1000),
        savedKind(9, "media_resources", 20000),
        endOfKinds(),
    };
    return table;
}
