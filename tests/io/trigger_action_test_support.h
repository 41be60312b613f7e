// A trigger database with the action array, that runs one action (or a list) through
// TriggerManager::doActions for an event with chosen captured variables and records the
// playback commands the actions give.
#pragma once

#include "trigger_test_support.h"

#include "model/trigger_action.h"
#include "model/trigger_action_data.h"

#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_command.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"

#include "archive/array_transponder.h"

#include <memory>

#include <mutex>
#include <vector>

namespace TriggerTest {

struct SeenCommand
{
    std::uint32_t code;
    std::int64_t time;
    std::uint32_t index;
    std::int32_t value;
    std::int32_t value2;
    std::int32_t value3;
};

class TriggerActionTest : public TriggerDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 100},
            {5, 0xBFFFFFFFu, QStringLiteral("group"), 100},
            {6, 0xBFFFFFFFu, QStringLiteral("static_scene"), 100},
            {12, 0xBFFFFFFFu, QStringLiteral("dali_interface"), 10},
            {14, 0xBFFFFFFFu, QStringLiteral("timeline"), 100},
            {15, 0xBFFFFFFFu, QStringLiteral("cuelist"), 100},
            {16, 0xBFFFFFFFu, QStringLiteral("trigger"), 2000},
            {17, 0xBFFFFFFFu, QStringLiteral("trigger_condition"), 100},
            {18, 0xBFFFFFFFu, QStringLiteral("trigger_action"), 1000},
            {19, 0xBFFFFFFFu, QStringLiteral("controller"), 10},
            {29, 0xBFFFFFFFu, QStringLiteral("trigger_script"), 10},
            {37, 0xBFFFFFFFu, QStringLiteral("usage_tracker"), 39},
            {40, 0xBFFFFFFFu, QStringLiteral("io_module"), 10},
            {41, 0xBFFFFFFFu, QStringLiteral("io_m_instance"), 10},
            {54, 0xBFFFFFFFu, QStringLiteral("playback_group"), 10},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    void SetUp() override
    {
        TriggerDatabaseTest::SetUp();
        // The engine's number lookups of fixtures, groups, scenes and timelines follow the edits.
        for (const Archive::ArrayId array : {2u, 5u, 6u, 14u, 54u}) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(array, dbId);
            transponder->callback = [](const Archive::ArrayChangeSignal& change) {
                PlaybackAPI::onArrayChanged(change);
            };
            transponders.push_back(std::move(transponder));
        }
        PlaybackAPI::setCommandObserver([this](const PlaybackCommand& c, bool, bool) {
            std::lock_guard<std::mutex> lock(seenMutex);
            seen.push_back(SeenCommand{c.code, c.time, c.index, c.value, c.value2, c.value3});
        });
    }

    void TearDown() override
    {
        PlaybackAPI::setCommandObserver({});
        transponders.clear();
        PlaybackEngine::get().clearProgramming();
        PlaybackEngine::get().timelines().clear();
        PlaybackEngine::get().staticScenes().clear();
        TriggerDatabaseTest::TearDown();
    }

    static TriggerActionData actionOf(std::int32_t type)
    {
        TriggerActionData data;
        data.setType(type);
        return data;
    }

    Archive::ObjectId addAction(const TriggerActionData& data)
    {
        TriggerAction action;
        action.data() = data;
        return add(action);
    }

    // Runs the actions, in order, as the actions of `trigger` for an event at time 500.
    void runActions(const std::vector<TriggerActionData>& actions,
                    const std::vector<ScriptApi::Variant>& variables = {}, bool startup = false,
                    Trigger trigger = Trigger())
    {
        TriggerEvent event;
        event.variables = variables;
        runForEvent(actions, event, startup, std::move(trigger));
    }

    // The same for a given event (its time becomes 500).
    void runForEvent(const std::vector<TriggerActionData>& actions, TriggerEvent& event,
                     bool startup = false, Trigger trigger = Trigger())
    {
        int index = 0;
        for (const TriggerActionData& data : actions)
            trigger.insertAction(addAction(data), index++);
        PlaybackAPI::onEditFinished();
        PlaybackEngine::get().applyPendingChanges();
        event.time = 500;
        log.take();
        manager().doActions(trigger, event, startup);
    }

    void run(const TriggerActionData& data, const std::vector<ScriptApi::Variant>& variables = {},
             bool startup = false)
    {
        runActions({data}, variables, startup);
    }

    std::vector<SeenCommand> commands()
    {
        std::lock_guard<std::mutex> lock(seenMutex);
        std::vector<SeenCommand> result;
        result.swap(seen);
        return result;
    }

    std::vector<std::string> lineTexts()
    {
        std::vector<std::string> texts;
        for (const LoggedLine& line : triggerLines())
            texts.push_back(line.text);
        return texts;
    }

    std::vector<std::unique_ptr<Archive::ArrayTransponder>> transponders;
    std::mutex seenMutex;
    std::vector<SeenCommand> seen;
};

} // namespace TriggerTest
