#include "io/trigger_icons.h"

#include <array>
#include <iterator>

namespace {

// Each table ends in one empty entry, returned for every number outside the types.
template <std::size_t N> QString iconEntry(const std::array<QString, N>& table, std::int32_t type)
{
    const std::size_t last = N - 1;
    const std::size_t index =
        type < 0 || static_cast<std::size_t>(type) >= last ? last : static_cast<std::size_t>(type);
    return table[index];
}

template <std::size_t N> std::array<QString, N> iconTable(const char* const (&names)[N])
{
    std::array<QString, N> table;
    for (std::size_t i = 0; i < N; ++i)
        table[i] = QString::fromLatin1(names[i]);
    return table;
}

const char* const triggerIconNames[] = {
    "trigger_startup.svg",                 // 0
    "trigger_soft_trigger.svg",            // 1
    "trigger_timeline_start.svg",          // 2
    "trigger_timeline_end.svg",            // 3
    "trigger_flag.svg",                    // 4
    "trigger_timeline_released.svg",       // 5
    "trigger_realtime.svg",                // 6
    "trigger_astronomical.svg",            // 7
    "trigger_lunar.svg",                   // 8
    "trigger_digital_input.svg",           // 9
    "trigger_analog_input.svg",            // 10
    "trigger_serial_input.svg",            // 11
    "trigger_ethernet_input.svg",          // 12
    "trigger_dmx_input.svg",               // 13
    "trigger_midi_input.svg",              // 14
    "trigger_audio_input.svg",             // 15
    "trigger_dali_input.svg",              // 16
    "trigger_dali_bus_power.svg",          // 17
    "trigger_dali_ballast_errors.svg",     // 18
    "trigger_remote_device_online.svg",    // 19
    "trigger_remote_device_offline.svg",   // 20
    "trigger_hju_button.svg",              // 21
    "trigger_wkr_button.svg",              // 22
    "trigger_wkr_slider_move.svg",         // 23
    "trigger_wkr_colour_change.svg",       // 24
    "trigger_wkr_page_change.svg",         // 25
    "trigger_wkr_keypad_code.svg",         // 26
    "trigger_temperature.svg",             // 27
    "trigger_wkr_inactivity.svg",          // 28
    "",                                    // 29
    "trigger_corant_indicator.svg",        // 30
    "trigger_scene_started.svg",           // 31
    "trigger_scene_released.svg",          // 32
    "",                                    // 33
    "trigger_live_video_signal.svg",       // 34
    "trigger_dmx_input_state.svg",         // 35
    "trigger_cloud_connection_state.svg",  // 36
    "trigger_controller_online.svg",       // 37
    "trigger_controller_offline.svg",      // 38
    "trigger_dali2_button_event.svg",      // 39
    "trigger_dali2_occupancy_event.svg",   // 40
    "trigger_dali2_illuminance_event.svg", // 41
    "",                                    // 42: no type
};

const char* const conditionIconNames[] = {
    "condition_timeline_running.svg",        // 0
    "condition_timeline_onstage.svg",        // 1
    "condition_realtime.svg",                // 2
    "condition_astronomical.svg",            // 3
    "condition_lunar.svg",                   // 4
    "condition_script.svg",                  // 5
    "condition_digital_input.svg",           // 6
    "condition_digital_word.svg",            // 7
    "condition_analog_input.svg",            // 8
    "condition_dmx_input.svg",               // 9
    "condition_remote_device_online.svg",    // 10
    "condition_hju_button.svg",              // 11
    "condition_edmx_pass_thru_detected.svg", // 12
    "condition_dali_bus_power.svg",          // 13
    "condition_dali_ballast_errors.svg",     // 14
    "condition_scene_onstage.svg",           // 15
    "",                                      // 16
    "condition_live_video_signal.svg",       // 17
    "condition_disable_output.svg",          // 18
    "condition_dmx_input_state.svg",         // 19
    "condition_cloud_connection_state.svg",  // 20
    "condition_wkr_button_pressed.svg",      // 21
    "condition_controller_online.svg",       // 22
    "",                                      // 23: no type
};

const char* const actionIconNames[] = {
    "action_start_timeline.svg",            // 0
    "action_release_timeline.svg",          // 1
    "action_toggle_timeline.svg",           // 2
    "action_release_all_timelines.svg",     // 3
    "action_pause_timeline.svg",            // 4
    "action_resume_timeline.svg",           // 5
    "action_pause_all.svg",                 // 6
    "action_resume_all.svg",                // 7
    "action_set_timeline_rate.svg",         // 8
    "action_set_timeline_position.svg",     // 9
    "action_enqueue_trigger.svg",           // 10
    "action_run_script.svg",                // 11
    "action_hardware_reset.svg",            // 12
    "action_set_intensity.svg",             // 13
    "action_increase_intensity.svg",        // 14
    "action_decrease_intensity.svg",        // 15
    "action_set_fixture_rgb.svg",           // 16
    "action_clear_fixture_rgb.svg",         // 17
    "action_set_text_slot.svg",             // 18
    "action_set_timecode.svg",              // 19
    "action_serial_output.svg",             // 20
    "action_ethernet_output.svg",           // 21
    "action_midi_output.svg",               // 22
    "action_digital_output.svg",            // 23
    "action_set_dali_level.svg",            // 24
    "action_recall_dali_scene.svg",         // 25
    "action_dali_command.svg",              // 26
    "action_start_dali_emergency_test.svg", // 27
    "action_stop_dali_emergency_test.svg",  // 28
    "action_disable_audio_input.svg",       // 29
    "action_set_hju_button_led.svg",        // 30
    "action_set_wkr_control_value.svg",     // 31
    "action_set_wkr_control_state.svg",     // 32
    "action_set_wkr_caption.svg",           // 33
    "action_set_wkr_page.svg",              // 34
    "action_disable_wkr.svg",               // 35
    "action_set_screen_brightness.svg",     // 36
    "action_lock_wkr.svg",                  // 37
    "action_toggle_edmx_pass_thru.svg",     // 38
    "action_corant_action.svg",             // 39
    "action_mark_dali_ballast_fixed.svg",   // 40
    "action_start_scene.svg",               // 41
    "action_release_scene.svg",             // 42
    "action_toggle_scene.svg",              // 43
    "action_transition_content_target.svg", // 44
    "action_set_content_target_blur.svg",   // 45
    "",                                     // 46
    "action_disable_output.svg",            // 47
    "",                                     // 48
    "action_set_volume.svg",                // 49
    "action_log_message.svg",               // 50
    "action_cloud_alert.svg",               // 51
    "action_run_cloud_task.svg",            // 52
    "action_set_wkr_button_pressed.svg",    // 53
    "action_start_rdm_poll.svg",            // 54
    "action_cloud_rerun_event.svg",         // 55
    "action_dali2_set_feedback.svg",        // 56
    "",                                     // 57: no type
};

} // namespace

QString triggerTypeIcon(std::int32_t type)
{
    // Built once, thread-safely, by the first caller.
    static const auto table = iconTable(triggerIconNames);
    return iconEntry(table, type);
}

QString conditionTypeIcon(std::int32_t type)
{
    static const auto table = iconTable(conditionIconNames);
    return iconEntry(table, type);
}

QString actionTypeIcon(std::int32_t type)
{
    static const auto table = iconTable(actionIconNames);
    return iconEntry(table, type);
}
