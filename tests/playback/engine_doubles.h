// Recording doubles of the services the playback engine reaches through its seams, and of the
// playbacks its commands drive.
#pragma once

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_io_module_runtime.h"
#include "components/lx_engine/playback/abstract_trigger_manager.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"
#include "protocols/dali_macro.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace EngineDoubles {

// Calls in order, as short texts, shared by the doubles of one test.
using CallLog = std::vector<std::string>;

class RecordingIntegrationEngine : public AbstractIntegrationEngine
{
public:
    explicit RecordingIntegrationEngine(CallLog& log) : log(log) {}
    void rebuild() override { log.push_back("integration rebuild"); }
    void tick() override { log.push_back("integration tick"); }
    void applyBindingChanges(const Archive::ArrayObjectChanges&) override {}
    void clear() override {}
    void addSource(const std::shared_ptr<IntegrationSource>&) override {}
    void removeSource(const std::shared_ptr<IntegrationSource>&) override {}
    void addSink(const std::shared_ptr<IntegrationSink>&) override {}
    void removeSink(const std::shared_ptr<IntegrationSink>&) override {}
    CallLog& log;
};

class RecordingIoModuleRuntime : public AbstractIoModuleRuntime
{
public:
    explicit RecordingIoModuleRuntime(CallLog& log) : log(log) {}
    void refresh(std::int64_t engineTime) override
    {
        log.push_back("io refresh " + std::to_string(engineTime));
    }
    CallLog& log;
};

class RecordingTriggerManager : public AbstractTriggerManager
{
public:
    explicit RecordingTriggerManager(CallLog& log) : log(log) {}
    void processEvents(bool) override
    {
        log.push_back("trigger events");
        // Held during the call: once setOnProcessEvents returns, no earlier hook runs.
        std::lock_guard<std::mutex> lock(hookMutex);
        if (onProcessEvents)
            onProcessEvents();
    }
    // Replaces the hook the engine thread calls in every tick (also while it runs).
    void setOnProcessEvents(std::function<void()> hook)
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        onProcessEvents = std::move(hook);
    }
    void notifyStartup() override { log.push_back("trigger startup"); }
    void notifyTimelineStarted(int, int, std::uint8_t) override {}
    void notifyTimelineReleased(int, int, std::uint8_t) override {}
    void notifyTimelineFlag(int, std::int16_t, std::int64_t) override {}
    void notifyTimelineEnded(int, int) override {}
    void notifySceneStarted(int, int) override {}
    void notifySceneReleased(int, int) override {}
    void onTimelinePausedChanged(int timeline) override
    {
        log.push_back("paused changed " + std::to_string(timeline));
    }
    void forwardDaliOutput(const DaliMacro& command) override { daliCommands.push_back(command); }
    TimecodePosition timecodePosition(int) const override { return timecode; }
    std::uint8_t timecodeState(int) const override { return 0; }
    std::uint8_t audioLevel(int, int, int, bool) const override { return level; }

    CallLog& log;
    std::vector<DaliMacro> daliCommands;
    TimecodePosition timecode;
    std::uint8_t level = 0;

private:
    std::mutex hookMutex;
    std::function<void()> onProcessEvents;
};

// A playback that records starts and releases by its id.
class RecordingTimeline : public TimelinePlayback
{
public:
    RecordingTimeline(PlaybackEngine& engine, std::int32_t id, CallLog& log, std::int32_t group)
        : TimelinePlayback(engine, id), log(log)
    {
        this->group = group;
    }
    void start(std::int64_t time, std::int32_t fade) override
    {
        log.push_back("start timeline " + std::to_string(id) + " at " + std::to_string(time) +
                      " fade " + std::to_string(fade));
        active = hasStarted = cueRunning = true;
        if (onStart)
            onStart();
    }
    void release(std::int32_t position, std::int32_t, std::int32_t fade, bool, bool) override
    {
        log.push_back("release timeline " + std::to_string(id) + " at " + std::to_string(position) +
                      " fade " + std::to_string(fade));
        active = false;
    }
    void stop() override
    {
        log.push_back("stop timeline " + std::to_string(id));
        TimelinePlayback::stop();
    }
    CallLog& log;
    std::function<void()> onStart;
};

class RecordingScene : public StaticScenePlayback
{
public:
    RecordingScene(PlaybackEngine& engine, std::int32_t id, CallLog& log, std::int32_t group)
        : StaticScenePlayback(engine, id), log(log)
    {
        this->group = group;
    }
    void start(std::int64_t time, bool restart, std::int32_t fade) override
    {
        log.push_back("start scene " + std::to_string(id) + " at " + std::to_string(time) +
                      (restart ? " restart" : "") + " fade " + std::to_string(fade));
        active = hasStarted = true;
    }
    void release(std::int32_t position, std::int32_t, std::int32_t fade, bool, bool) override
    {
        log.push_back("release scene " + std::to_string(id) + " at " + std::to_string(position) +
                      " fade " + std::to_string(fade));
        active = false;
    }
    CallLog& log;
};

class RecordingOverride : public PlaybackBase
{
public:
    RecordingOverride(PlaybackEngine& engine, std::int32_t slot, CallLog& log)
        : PlaybackBase(engine, 0), slot(slot), log(log)
    {
    }
    void release(std::int32_t position, std::int32_t, std::int32_t fade, bool, bool) override
    {
        log.push_back("release override " + std::to_string(slot) + " at " +
                      std::to_string(position) + " fade " + std::to_string(fade));
    }
    void kill() override { log.push_back("kill override " + std::to_string(slot)); }
    std::int32_t slot;
    CallLog& log;
};

// An operand that counts its live instances.
class CountingOperand : public CommandOperand
{
public:
    explicit CountingOperand(int& live) : live(live) { ++live; }
    ~CountingOperand() override { --live; }
    int& live;
};

} // namespace EngineDoubles
