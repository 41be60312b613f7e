// A project database with the arrays the trigger run time reads, helpers that add triggers
// (numbered through the project's trigger directory), conditions, timelines, scenes and
// playback groups in committed edits, a log capture of the categorised log and a script runner
// that records its runs.
#pragma once

#include "io/trigger_event.h"
#include "io/trigger_manager.h"
#include "io/trigger_script_runner.h"

#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/trigger.h"
#include "model/trigger_condition.h"
#include "model/trigger_directory.h"

#include "../model/array_database_fixture.h"
#include "../script/user_api_log_capture.h"

#include "archive/object_ptr.h"

#include <functional>
#include <string>
#include <vector>

namespace TriggerTest {

using UserApiTest::LoggedLine;

inline ScriptApi::Variant intVar(std::int32_t value, std::int32_t range = -1)
{
    ScriptApi::Variant variant;
    variant.setInt(value, range);
    return variant;
}

inline ScriptApi::Variant realVar(double value)
{
    ScriptApi::Variant variant;
    variant.setReal(ScriptApi::Variant::fixedFromFloat(value));
    return variant;
}

inline ScriptApi::Variant textVar(const char* text)
{
    ScriptApi::Variant variant;
    variant.setString(text);
    return variant;
}

// Answers scripted results and records every run (array, object, trigger number).
class RecordingScriptRunner : public TriggerScriptRunner
{
public:
    struct Run
    {
        std::uint32_t array;
        std::uint32_t object;
        std::int32_t triggerNumber;
    };

    bool run(std::uint32_t arrayId, std::uint32_t objectId, const TriggerEvent* event,
             std::int32_t triggerNumber, const char*) override
    {
        runs.push_back({arrayId, objectId, triggerNumber});
        lastEvent = event;
        return onRun ? onRun(objectId) : result;
    }
    void setCurrentEvent(const TriggerEvent* event) override { current.push_back(event); }
    void beginTick() override
    {
        ++ticks;
        inTick = true;
    }
    void endTick() override { inTick = false; }

    std::vector<Run> runs;
    std::vector<const TriggerEvent*> current;
    const TriggerEvent* lastEvent = nullptr;
    bool result = true;
    std::function<bool(std::uint32_t)> onRun;
    int ticks = 0;
    bool inTick = false;
};

class TriggerDatabaseTest : public ModelTest::ArrayDatabaseTest
{
protected:
    using Directory = Archive::ArchiveDirectory<Trigger, 16u>;

    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 100},
            {5, 0xBFFFFFFFu, QStringLiteral("group"), 100},
            {6, 0xBFFFFFFFu, QStringLiteral("static_scene"), 100},
            {12, 0xBFFFFFFFu, QStringLiteral("dali_interface"), 10},
            {14, 0xBFFFFFFFu, QStringLiteral("timeline"), 100},
            {16, 0xBFFFFFFFu, QStringLiteral("trigger"), 2000},
            {17, 0xBFFFFFFFu, QStringLiteral("trigger_condition"), 100},
            {19, 0xBFFFFFFFu, QStringLiteral("controller"), 10},
            {29, 0xBFFFFFFFu, QStringLiteral("trigger_script"), 10},
            {40, 0xBFFFFFFFu, QStringLiteral("io_module"), 10},
            {41, 0xBFFFFFFFu, QStringLiteral("io_m_instance"), 10},
            {54, 0xBFFFFFFFu, QStringLiteral("playback_group"), 10},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    void SetUp() override
    {
        ModelTest::ArrayDatabaseTest::SetUp();
        Archive::ObjectId id = triggerDirectoryId;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(0, id, Archive::ObjectPtr<Directory>::create(), dbId);
        transaction.commit();
        manager().setScriptRunner(&runner);
    }

    void TearDown() override
    {
        manager().deactivate();
        manager().setScriptRunner(nullptr);
        manager().setIoModuleTriggerAccess(nullptr);
        manager().setAstronomySource({});
        ModelTest::ArrayDatabaseTest::TearDown();
    }

    static TriggerManager& manager() { return TriggerManager::instance(); }

    // A trigger of the type with its parameters, numbered in the directory (number 0: left out
    // of the directory). It does not consume its events, so every trigger of a type sees them.
    Archive::ObjectId addTrigger(double number, const TriggerData& data,
                                 const std::vector<Archive::ObjectId>& conditions = {},
                                 const QString& name = QString(), bool enabled = true)
    {
        auto trigger = Archive::ObjectPtr<Trigger>::create();
        trigger->setUserObjectId(UserObjectId(static_cast<std::uint32_t>(number), name));
        trigger->setData(data);
        trigger->setEnabled(enabled);
        trigger->setConsumesEvent(false);
        for (std::size_t i = 0; i < conditions.size(); ++i)
            trigger->insertCondition(conditions[i], static_cast<int>(i));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        if (number == 0) {
            Archive::addObject(16, id, trigger, dbId);
        } else {
            auto* directory =
                dynamic_cast<Directory*>(Archive::editObject(0, triggerDirectoryId, dbId).get());
            directory->add(trigger, id, dbId, number);
        }
        transaction.commit();
        return id;
    }

    static TriggerData dataOf(std::int32_t type)
    {
        TriggerData data;
        data.setType(type);
        data.timeline = 0xFFFFFFFFu;
        data.group = 0xFFFFFFFFu;
        data.flag = 0xFFFFFFFFu;
        data.scene = 0xFFFFFFFFu;
        return data;
    }

    Archive::ObjectId addCondition(std::int32_t type, bool negate,
                                   const std::function<void(TriggerConditionData&)>& fill = {})
    {
        TriggerCondition condition;
        TriggerConditionData data;
        data.setType(type);
        data.timeline = 0xFFFFFFFFu;
        data.group = 0xFFFFFFFFu;
        data.scene = 0xFFFFFFFFu;
        data.script = 0xFFFFFFFFu;
        if (fill)
            fill(data);
        condition.setData(data);
        condition.setNegate(negate);
        return add(condition);
    }

    Archive::ObjectId addTimeline(std::uint32_t number, const QString& name,
                                  std::uint32_t group = 0xFFFFFFFFu)
    {
        Timeline timeline;
        timeline.setUserObjectId(UserObjectId(number, name));
        timeline.setScopeWord(group);
        return add(timeline);
    }

    Archive::ObjectId addPlaybackGroup(std::uint32_t number, const QString& name)
    {
        PlaybackGroup group;
        group.setUserObjectId(UserObjectId(number, name));
        return add(group);
    }

    // Dispatches every queued event, tick after tick, as the engine would.
    void tick() { manager().processEvents(false); }

    std::vector<LoggedLine> triggerLines()
    {
        std::vector<LoggedLine> lines;
        for (LoggedLine& line : log.take())
            if (line.category == 5)
                lines.push_back(line);
        return lines;
    }

    RecordingScriptRunner runner;
    UserApiTest::LogCapture log;
};

} // namespace TriggerTest
