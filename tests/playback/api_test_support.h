// The process-wide engine with recording timelines, static scenes and override slots, a project
// with one fixture (intensity and red on one element) and a group holding it, and the records the
// flat interface hands on: the shared ground of the flat interface and engine query tests.
#pragma once

#include "engine_doubles.h"

#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_command.h"

#include "engine_test_project.h"

#include <QCoreApplication>

#include <chrono>
#include <future>
#include <mutex>

namespace ApiTest {

using namespace EngineDoubles;

// One record as the flat interface handed it on.
struct Seen
{
    std::uint32_t code = 0;
    std::int64_t time = 0;
    std::uint32_t index = 0;
    std::int32_t value = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    bool operand = false;
    bool posted = false;
    bool wait = false;
};

// Timelines 1 (group 3) and 2 (group 1), static scenes 5 (group 3) and 6, recording override
// slots; the fixture and its group.
class EngineApiTest : public EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineProjectTest::SetUp();
        engine.setTriggerManager(&triggers);
        engine.timelines().set(1, std::make_unique<RecordingTimeline>(engine, 1, log, 3));
        engine.timelines().set(2, std::make_unique<RecordingTimeline>(engine, 2, log, 1));
        engine.staticScenes().set(5, std::make_unique<RecordingScene>(engine, 5, log, 3));
        engine.staticScenes().set(6, std::make_unique<RecordingScene>(engine, 6, log, 2));
        for (int slot = 0; slot < 3; ++slot)
            engine.setOverridePlayback(slot,
                                       std::make_unique<RecordingOverride>(engine, slot, log));
        PlaybackAPI::setCommandObserver([this](const PlaybackCommand& c, bool posted, bool wait) {
            std::lock_guard<std::mutex> lock(seenMutex);
            seen.push_back(Seen{c.code, c.time, c.index, c.value, c.value2, c.value3,
                                c.operand != nullptr, posted, wait});
        });
        modelId = addModel({{0, 0}, {1, 0}});
        elementIds = addFixture(modelId, 1, Fixture::notDali, &fixtureId);
        groupId = addGroup(3, 1, {FixOrGroupKey::fixture(fixtureId)});
    }

    void TearDown() override
    {
        PlaybackAPI::setCommandObserver({});
        if (engine.isRunning())
            engine.stop();
        engine.setHold(false);
        engine.setTriggerManager(nullptr);
        engine.timelines().clear();
        engine.staticScenes().clear();
        restoreOverrideSlots();
        // The table rows freeze and reset the process-wide clock.
        engine.setFrozen(false);
        engine.setSharedTimeBase(false);
        // The engine's own members afresh (a test may have suppressed the schedule or switched
        // the tags' scene control on), and none of its posted events left for the next test.
        engine.setSpaceEngine(nullptr);
        QCoreApplication::removePostedEvents(QCoreApplication::instance());
        EngineProjectTest::TearDown();
    }

    // The engine's own override playbacks (slot 1 on the engine clock, priority 10).
    void restoreOverrideSlots()
    {
        for (int slot = 0; slot < 3; ++slot) {
            auto playback = std::make_unique<PlaybackBase>(engine, 0);
            if (slot == 1) {
                playback->properties.flags |= PlaybackBase::realTimeFlag;
                playback->properties.value1 = 10;
            }
            engine.setOverridePlayback(slot, std::move(playback));
        }
    }

    std::vector<Seen> takeSeen()
    {
        std::lock_guard<std::mutex> lock(seenMutex);
        std::vector<Seen> result;
        result.swap(seen);
        return result;
    }

    // Runs work once on the engine thread (inside a tick) and waits for it.
    void onEngineThread(const std::function<void()>& work)
    {
        std::promise<void> done;
        bool ran = false;
        std::future<void> finished = done.get_future();
        triggers.setOnProcessEvents([&] {
            if (ran)
                return;
            ran = true;
            work();
            done.set_value();
        });
        const bool ready = finished.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        PlaybackAPI::waitForEngine();
        triggers.setOnProcessEvents(nullptr);
        ASSERT_TRUE(ready);
    }

    PlaybackEngine& engine = PlaybackEngine::get();
    CallLog log;
    // Written every tick on the engine thread: never read by the tests.
    CallLog triggerLog;
    RecordingTriggerManager triggers{triggerLog};
    std::mutex seenMutex;
    std::vector<Seen> seen;
    Archive::ObjectId modelId = Archive::INVALID_OBJECT;
    Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> elementIds;
    Archive::ObjectId groupId = Archive::INVALID_OBJECT;
};

} // namespace ApiTest
