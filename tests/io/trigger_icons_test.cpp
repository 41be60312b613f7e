#include "io/trigger_icons.h"

#include "model/trigger_action_type.h"
#include "model/trigger_condition_type.h"
#include "model/trigger_type.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Runs first in this file, so the tables are still unmade: concurrent first callers all get
// the entries of one table, shared rather than copied.
TEST(TriggerIcons, ConcurrentFirstUseBuildsOneTable)
{
    constexpr int threadCount = 8;
    std::atomic<int> waiting{threadCount};
    std::vector<const QChar*> triggers(threadCount), conditions(threadCount), actions(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([&, i] {
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            const QString trigger = triggerTypeIcon(5);
            const QString condition = conditionTypeIcon(5);
            const QString action = actionTypeIcon(5);
            triggers[i] = trigger.constData();
            conditions[i] = condition.constData();
            actions[i] = action.constData();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 1; i < threadCount; ++i) {
        EXPECT_EQ(triggers[i], triggers[0]);
        EXPECT_EQ(conditions[i], conditions[0]);
        EXPECT_EQ(actions[i], actions[0]);
    }
    EXPECT_EQ(triggerTypeIcon(5).constData(), triggers[0]);
}

TEST(TriggerIcons, NamesByType)
{
    struct Case
    {
        QString (*lookup)(std::int32_t);
        std::int32_t type;
        const char* name;
    };
    const Case cases[] = {
        {triggerTypeIcon, TRIGGER_STARTUP, "trigger_startup.svg"},
        {triggerTypeIcon, TRIGGER_SOFT_TRIGGER, "trigger_soft_trigger.svg"},
        {triggerTypeIcon, TRIGGER_WKR_INACTIVITY, "trigger_wkr_inactivity.svg"},
        {triggerTypeIcon, TRIGGER_CORANT_INDICATOR, "trigger_corant_indicator.svg"},
        {triggerTypeIcon, TRIGGER_LIVE_VIDEO_SIGNAL, "trigger_live_video_signal.svg"},
        {triggerTypeIcon, TRIGGER_DALI2_ILLUMINANCE_EVENT, "trigger_dali2_illuminance_event.svg"},
        {triggerTypeIcon, TRIGGER_RESERVED, ""},
        {triggerTypeIcon, TRIGGER_IO_MODULE, ""},
        {triggerTypeIcon, TRIGGER_NUM_TYPES, ""},
        {triggerTypeIcon, 1000, ""},
        {triggerTypeIcon, -1, ""},
        {conditionTypeIcon, CONDITION_TIMELINE_RUNNING, "condition_timeline_running.svg"},
        {conditionTypeIcon, CONDITION_SCENE_ONSTAGE, "condition_scene_onstage.svg"},
        {conditionTypeIcon, CONDITION_LIVE_VIDEO_SIGNAL, "condition_live_video_signal.svg"},
        {conditionTypeIcon, CONDITION_CONTROLLER_ONLINE, "condition_controller_online.svg"},
        {conditionTypeIcon, CONDITION_IO_MODULE, ""},
        {conditionTypeIcon, CONDITION_NUM_TYPES, ""},
        {conditionTypeIcon, -1, ""},
        {actionTypeIcon, 0, "action_start_timeline.svg"},
        {actionTypeIcon, 45, "action_set_content_target_blur.svg"},
        {actionTypeIcon, 47, "action_disable_output.svg"},
        {actionTypeIcon, 49, "action_set_volume.svg"},
        {actionTypeIcon, 56, "action_dali2_set_feedback.svg"},
        {actionTypeIcon, 46, ""},
        {actionTypeIcon, 48, ""},
        {actionTypeIcon, 57, ""},
        {actionTypeIcon, -1, ""},
        {actionTypeIcon, 0x7FFFFFFF, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lookup(c.type), QString::fromLatin1(c.name)) << c.type << ' ' << c.name;
}

// Every real type has a name of the form prefix_stem.svg; only the listed gaps are empty.
TEST(TriggerIcons, EveryTypeButTheGapsHasAnIcon)
{
    for (std::int32_t type = 0; type < TRIGGER_NUM_TYPES; ++type) {
        const bool gap = type == TRIGGER_RESERVED || type == TRIGGER_IO_MODULE;
        const QString name = triggerTypeIcon(type);
        EXPECT_EQ(name.isEmpty(), gap) << type;
        EXPECT_TRUE(gap || (name.startsWith("trigger_") && name.endsWith(".svg"))) << type;
    }
    for (std::int32_t type = 0; type < CONDITION_NUM_TYPES; ++type) {
        const QString name = conditionTypeIcon(type);
        EXPECT_EQ(name.isEmpty(), type == CONDITION_IO_MODULE) << type;
        EXPECT_TRUE(name.isEmpty() || name.startsWith("condition_")) << type;
    }
    for (std::int32_t type = 0; type < ACTION_NUM_TYPES; ++type) {
        const QString name = actionTypeIcon(type);
        EXPECT_EQ(name.isEmpty(), type == ACTION_IO_MODULE || type == ACTION_LEGACY_CONTENT_TARGET)
            << type;
        EXPECT_TRUE(name.isEmpty() || name.startsWith("action_")) << type;
    }
}

} // namespace
