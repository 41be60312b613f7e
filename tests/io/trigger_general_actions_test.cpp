#include "trigger_action_test_support.h"

#include "io/rerun_cloud_last_event.h"
#include "io/run_cloud_task_event.h"
#include "io/send_harvix_alert_event.h"

#include "model/fixture.h"
#include "model/trigger_action_type.h"

#include "../protocols/python_script.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using namespace TriggerTest;

// Keeps the remote-site events that reach the application object.
class RemoteSiteFilter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == SendHarvixAlertEvent::eventType())
            alerts.push_back(static_cast<SendHarvixAlertEvent*>(event)->message());
        else if (event->type() == RunCloudTaskEvent::eventType())
            tasks.push_back(static_cast<RunCloudTaskEvent*>(event)->taskId());
        else if (event->type() == RerunCloudLastEvent::eventType())
            ++reruns;
        return false;
    }

    std::vector<QString> alerts;
    std::vector<QUuid> tasks;
    int reruns = 0;
};

class TriggerGeneralActionsTest : public TriggerActionTest
{
protected:
    void SetUp() override
    {
        TriggerActionTest::SetUp();
        // Remote-site events an earlier test posted and nobody delivered are not this test's.
        for (const QEvent::Type type : {SendHarvixAlertEvent::eventType(),
                                        RunCloudTaskEvent::eventType(),
                                        RerunCloudLastEvent::eventType()})
            QCoreApplication::removePostedEvents(QCoreApplication::instance(), type);
        QCoreApplication::instance()->installEventFilter(&filter);
    }

    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&filter);
        TriggerActionTest::TearDown();
    }

    Archive::ObjectId addFixture(std::uint32_t number, const QString& name, bool dali = false)
    {
        Fixture fixture;
        fixture.setUserId(UserObjectId(number, name));
        if (dali)
            fixture.setDaliType(1);
        return add(fixture);
    }

    void deliver() { QCoreApplication::sendPostedEvents(QCoreApplication::instance()); }

    static TriggerActionData message(std::int32_t type, const char* text)
    {
        TriggerActionData data = actionOf(type);
        const std::string bytes(text);
        data.message.bytes.assign(bytes.begin(), bytes.end());
        return data;
    }

    RemoteSiteFilter filter;
};

TEST_F(TriggerGeneralActionsTest, IntensityMastersLevelsAndFades)
{
    addFixture(1, QStringLiteral("Spot"));
    const struct
    {
        std::int32_t level;
        std::uint16_t fadeVariable;
        std::vector<ScriptApi::Variant> variables;
        std::int32_t fraction; // -1: no command
        std::int32_t fade;
        std::string line;
    } cases[] = {
        {50, 0xFFFF, {}, 32768, 20, "ACTION Master Intensity of Spot to 50% (0x7f)"},
        {100, 0xFFFF, {}, 65536, 20, "ACTION Master Intensity of Spot to 100% (0xff)"},
        {50, 0, {intVar(3)}, 32768, 300, "ACTION Master Intensity of Spot to 50% (0x7f)"},
        {50, 0, {realVar(1.5)}, 32768, 150, "ACTION Master Intensity of Spot to 50% (0x7f)"},
        {50,
         0,
         {realVar(-1.5)},
         -1,
         0,
         "ACTION Master Intensity: Variable type unsuitable for fade time (Value out of range)"},
    };
    for (const auto& c : cases) {
        TriggerActionData data = actionOf(ACTION_SET_INTENSITY);
        data.targetKind = 0;
        data.target = 1;
        data.level = c.level;
        data.fadeTime = 200;
        data.fadeVariable = c.fadeVariable;
        run(data, c.variables);
        const auto seen = commands();
        if (c.fraction < 0) {
            EXPECT_TRUE(seen.empty());
        } else {
            ASSERT_EQ(seen.size(), 1u) << c.line;
            EXPECT_EQ(seen[0].value, c.fraction);
            EXPECT_EQ(seen[0].value2, c.fade);
            EXPECT_EQ(seen[0].index, 0u); // a fixture's master key
        }
        const auto lines = triggerLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(lines[0].level, c.fraction < 0 ? 2u : 4u);
    }
}

TEST_F(TriggerGeneralActionsTest, SetRgbValuesAndTargets)
{
    addFixture(1, QStringLiteral("Spot"));
    addFixture(2, QStringLiteral("Ballast"), true);
    TriggerActionData data = actionOf(ACTION_SET_FIXTURE_RGB);
    data.targetKind = 0;
    data.target = 1;
    data.channelMask = 0x01;
    data.red = 255;
    run(data);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{
                               "ACTION Set RGB set Spot to (-,255,-,-,-) in 0.00 seconds"}));
    data.target = 2;
    run(data);
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"ACTION Set RGB: Ballast is not a valid target"}));
    data.target = 1;
    data.channelMask = 0x03;
    data.greenVariable = 0;
    run(data, {textVar("lime")});
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{
                  "ACTION Set RGB: Variable type unsuitable for setting green level (Can't convert "
                  "string to fraction)",
                  "ACTION Set RGB set Spot to (-,255,,-,-) in 0.00 seconds"}));
}

// A fixture the engine has no elements of is named by its user number.
TEST_F(TriggerGeneralActionsTest, ClearRgbLines)
{
    addFixture(7, QStringLiteral("Wash"));
    addFixture(2, QStringLiteral("Ballast"), true);
    TriggerActionData data = actionOf(ACTION_CLEAR_FIXTURE_RGB);
    data.targetKind = 0;
    data.target = 7;
    run(data);
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"ACTION Clear RGB: No fixtures locally for fixture 7"}));
    data.target = 2;
    run(data);
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"ACTION Clear RGB: Ballast is not a valid target"}));
    EXPECT_TRUE(commands().empty());
}

TEST_F(TriggerGeneralActionsTest, StartupBlocksScriptsAndOutputs)
{
    TriggerActionData script = actionOf(ACTION_RUN_SCRIPT);
    script.target = 4;
    TriggerActionData serial = actionOf(ACTION_SERIAL_OUTPUT);
    serial.device = RDKey(1, 1);
    TriggerActionData local = actionOf(ACTION_SERIAL_OUTPUT);
    local.device = RDKey(RDKey::controllerItself, 1);
    runActions({script, serial, local}, {}, true);
    EXPECT_TRUE(runner.runs.empty());
    const auto lines = triggerLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "ACTION Run Script: Script execution is blocked when running time "
                             "triggers at startup");
    EXPECT_EQ(lines[0].level, 5u);
    EXPECT_EQ(lines[1].text,
              "ACTION MUV Serial Output: Output is blocked when running time triggers at startup");
    EXPECT_EQ(lines[2].text,
              "ACTION Serial Output: Output is blocked when running time triggers at startup");

    // Outside startup the script runs, for the running trigger's number.
    Trigger running;
    running.setUserObjectId(UserObjectId(12, QString()));
    runActions({script}, {}, false, running);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0].array, 29u);
    EXPECT_EQ(runner.runs[0].object, 4u);
    EXPECT_EQ(runner.runs[0].triggerNumber, 12);
}

TEST_F(TriggerGeneralActionsTest, TimecodeTextSlotsVolumeAndLogMessages)
{
    TriggerActionData timecode = actionOf(ACTION_SET_TIMECODE);
    timecode.bus = 100;
    timecode.timecodeType = 1;
    timecode.time = 3723040;
    run(timecode);
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"ACTION Set Timecode set bus 1 to 01:02:03.01 (EBU25)"}));
    timecode.bus = 112;
    run(timecode);
    EXPECT_TRUE(lineTexts().empty());

    TriggerActionData slot = actionOf(ACTION_SET_TEXT_SLOT);
    slot.slotVariable = 0;
    run(slot, {textVar("time")});
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Set Text Slot: Captured variable (0) "
                                                     "corresponds to a read-only text slot name"}));
    run(slot, {textVar("")});
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Set Text Slot: Captured variable (0) "
                                                     "does not correspond to a text slot name"}));

    // A fixed -1 is read as 255 and capped at the engine's 100; a variable likewise.
    TriggerActionData volume = actionOf(ACTION_SET_VOLUME);
    volume.volume = -1;
    run(volume);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Set Volume: 100"}));
    volume.volumeVariable = 0;
    run(volume, {realVar(0.5)});
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Set Volume: 50"}));
    run(volume, {realVar(3.0)});
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Set Volume: 100"}));

    TriggerActionData logged = message(ACTION_LOG_MESSAGE, "50% done");
    logged.logLevel = 3;
    run(logged);
    const auto lines = triggerLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "50% done");
    EXPECT_EQ(lines[0].level, 3u);
}

TEST_F(TriggerGeneralActionsTest, EnqueueAppendsTheRunningTriggersValues)
{
    std::size_t received = 0;
    std::vector<std::string> texts;
    runner.onRun = [&](std::uint32_t) {
        received = runner.lastEvent->variables.size();
        for (const auto& variable : runner.lastEvent->variables) {
            const char* text = nullptr;
            texts.push_back(variable.toString(text) ? text : "");
        }
        return true;
    };
    const Archive::ObjectId condition = addCondition(
        CONDITION_SCRIPT, false, [](auto& c) { c.text = QStringLiteral("return true"); });
    const Archive::ObjectId target =
        addTrigger(8, dataOf(TRIGGER_STARTUP), {condition}, QStringLiteral("Target"));
    const Archive::ObjectId self =
        addTrigger(5, dataOf(TRIGGER_STARTUP), {}, QStringLiteral("Door"));
    manager().activate();
    Trigger running;
    running.setUserObjectId(UserObjectId(5, QStringLiteral("Door")));
    running.setComment(QStringLiteral("front"));

    TriggerActionData enqueue = actionOf(ACTION_ENQUEUE_TRIGGER);
    enqueue.target = target;
    enqueue.testConditions = true;
    enqueue.option1 = enqueue.option2 = enqueue.option3 = true;
    runActions({enqueue}, {intVar(42)}, false, running);
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Enqueue Trigger: 8: Target"}));
    tick();
    EXPECT_EQ(received, 4u);
    EXPECT_EQ(texts, (std::vector<std::string>{"42", "5", "Door", "front"}));

    // A targeted run of a trigger that enqueues itself.
    enqueue.target = self;
    TriggerEvent event(static_cast<int>(self), false, false);
    runForEvent({enqueue}, event, false, running);
    const auto lines = triggerLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "ACTION Enqueue Trigger: A trigger cannot enqueue itself");
    EXPECT_EQ(lines[0].level, 3u);
}

TEST_F(TriggerGeneralActionsTest, RemoteSiteEventsReachTheApplication)
{
    TriggerActionData empty = message(ACTION_CLOUD_ALERT, "");
    run(empty);
    deliver();
    EXPECT_TRUE(filter.alerts.empty());
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{
                  "ACTION Remote Site Notification: Message resolved to an empty string"}));
    run(message(ACTION_CLOUD_ALERT, "Door open 100%"));
    deliver();
    EXPECT_EQ(filter.alerts, (std::vector<QString>{QStringLiteral("Door open 100%")}));
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"ACTION Remote Site Notification: Door open 100%"}));

    // A task id shorter than 16 bytes is refused.
    run(message(ACTION_RUN_CLOUD_TASK, "short"));
    deliver();
    EXPECT_TRUE(filter.tasks.empty());
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"ACTION Run Remote Site Task: Invalid task id"}));
    const QUuid task = QUuid::createUuid();
    TriggerActionData runTask = actionOf(ACTION_RUN_CLOUD_TASK);
    const QByteArray bytes = task.toRfc4122();
    runTask.message.bytes.assign(bytes.begin(), bytes.end());
    runTask.text = QStringLiteral("Nightly");
    run(runTask);
    deliver();
    EXPECT_EQ(filter.tasks, (std::vector<QUuid>{task}));
    EXPECT_EQ(lineTexts(), (std::vector<std::string>{"ACTION Run Remote Site Task: Nightly"}));
    run(actionOf(ACTION_CLOUD_RERUN_EVENT));
    deliver();
    EXPECT_EQ(filter.reruns, 1);
}

// Captured variables of every kind and count into every action type: a line or a value, never a
// crash; unknown types and missing actions do nothing.
TEST_F(TriggerGeneralActionsTest, EveryActionTakesAnyCapturedVariables)
{
    addTimeline(1, QStringLiteral("One"));
    addFixture(1, QStringLiteral("Spot"));
    std::vector<std::vector<ScriptApi::Variant>> sets = {
        {},
        {textVar("")},
        {realVar(std::numeric_limits<double>::quiet_NaN())},
        {intVar(-1), textVar("x"), realVar(1e9)},
    };
    sets.emplace_back(1000, intVar(1));
    for (const auto& variables : sets) {
        for (std::int32_t type = 0; type <= ACTION_NUM_TYPES + 1; ++type) {
            TriggerActionData data = actionOf(type < ACTION_NUM_TYPES ? type : 200);
            for (std::uint16_t* field :
                 {&data.targetVariable,   &data.levelVariable,       &data.fadeVariable,
                  &data.delayVariable,    &data.timeVariable,        &data.rateVariable,
                  &data.positionVariable, &data.redVariable,         &data.greenVariable,
                  &data.blueVariable,     &data.intensityVariable,   &data.temperatureVariable,
                  &data.slotVariable,     &data.valueVariable,       &data.volumeVariable,
                  &data.messageVariable,  &data.daliAddressVariable, &data.daliLevelVariable,
                  &data.daliRedVariable,  &data.daliXVariable,       &data.daliFadeTimeVariable})
                *field = 0;
            data.level = -1;
            data.channelMask = 0x1F;
            data.dali.setAddress(0x40);
            data.daliValueMask = 0xFF;
            run(data, variables);
        }
    }
    Trigger missing;
    missing.insertAction(987654, 0);
    TriggerEvent event;
    manager().doActions(missing, event, false);
    SUCCEED();
}

// Timecode texts against frames = ceil(ms x rate / 1000) with the carry, computed by Python, on
// random times of the three rates.
TEST_F(TriggerGeneralActionsTest, TimecodeTextsMatchTheFrameRounding)
{
    std::mt19937 random(156);
    std::uniform_int_distribution<int> time(0, 86399999);
    QStringList arguments;
    std::vector<std::string> logged;
    for (int i = 0; i < 90; ++i) {
        TriggerActionData data = actionOf(ACTION_SET_TIMECODE);
        data.bus = 100;
        data.timecodeType = static_cast<std::uint8_t>(i % 3);
        // Every fifth time sits just below a whole second, where the frames carry.
        data.time = i % 5 == 0 ? time(random) / 1000 * 1000 + 999 : time(random);
        run(data);
        const auto lines = lineTexts();
        ASSERT_EQ(lines.size(), 1u);
        logged.push_back(lines[0]);
        arguments << QStringLiteral("%1,%2").arg(data.time).arg(i % 3);
    }
    QString error;
    const auto output = runPython(QStringLiteral(R"(
import math, sys
names = ['Film24', 'EBU25', 'NTSC30']
for arg in sys.argv[1:]:
    ms, kind = (int(v) for v in arg.split(','))
    rate = (24, 25, 30)[kind]
    seconds, rest = divmod(ms, 1000)
    frames = math.ceil(rest * rate / 1000)
    if frames == rate:
        frames, seconds = 0, seconds + 1
    h, m, s = seconds // 3600, seconds // 60 % 60, seconds % 60
    print('ACTION Set Timecode set bus 1 to %02d:%02d:%02d.%02d (%s)' % (h, m, s, frames, names[kind]))
)"),
                                  arguments, &error);
    ASSERT_TRUE(output.has_value()) << error.toStdString();
    const QStringList expected = output->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), static_cast<int>(logged.size()));
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(logged[i], expected[i].toStdString()) << arguments[i].toStdString();
}

} // namespace
