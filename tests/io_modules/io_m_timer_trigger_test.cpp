// The road from a module script's timer to the project: an instance's repeating timer fires its
// trigger on the running playback engine, the project's IO-module trigger matches and its
// actions run, at the timer's pace (one of them starts a timeline); with the engine's ticks
// suspended nothing rings.
#include "io_m_instance_fixture.h"

#include "model/programming/timeline.h"

#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class IoMTimerTriggerTest : public IoMInstanceFixture
{
protected:
    Archive::ObjectId addTimeline()
    {
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setUserObjectId(UserObjectId(3, QStringLiteral("Show")));
        timeline->setLength(60000);
        return addObject(getArrayIdForType<Timeline>(), timeline);
    }

    Archive::ObjectId addStartTimeline(Archive::ObjectId timeline)
    {
        auto action = Archive::ObjectPtr<TriggerAction>::create();
        TriggerActionData data;
        data.setType(ACTION_START_TIMELINE);
        data.target = timeline;
        data.targetVariable = 0xFFFF;
        action->setData(data);
        return addObject(18, action);
    }

    template <class T> Archive::ObjectId addObject(Archive::ArrayId array, const T& object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(array, id, object, dbId);
        transaction.commit();
        return id;
    }
};

// The handler names the timer, so the timer lives as long as the handler it holds.
const char* const metronomeScript = R"(
    instance:trigger('Beat').test = function(value) return value == 'beat' end
    instance:action('Show').handler = function(p) print('ring ' .. tostring(p.Value)) end
    local t = iomodules.Timer.new()
    t.interval = 500
    t.timeout_handler = function(timer) if t.active then instance:trigger('Beat'):fire('beat') end end
    t:start()
)";

const IoMTemplateSet metronomeTemplates{{"Beat"}, {}, {"Show"}, {}, {}, 100};

TEST_F(IoMTimerTriggerTest, ATimersTriggerRunsItsActionAtTheEnginesPace)
{
    const auto module = addInstanceModule(metronomeScript, metronomeTemplates);
    const auto instance = addInstance(module, 1, QStringLiteral("Metronome"));
    const IoMTriggerData beat = ioData(typeId(metronomeTemplates, 16, 0), instance);
    const Archive::ObjectId show = addTimeline();
    addTrigger(
        1, TRIGGER_IO_MODULE, &beat, {},
        {addIoAction(ioData(typeId(metronomeTemplates, 18, 0), instance, {{"Value", "played"}})),
         addStartTimeline(show)});
    startService();
    TriggerManager::instance().activate();
    IoM::start();
    IoM::heartbeat();

    PlaybackEngine& engine = PlaybackEngine::get();
    engine.timelines().set(static_cast<std::int32_t>(show),
                           std::make_unique<TimelinePlayback>(engine, show));
    // The timeline's start commands, as the engine receives them (posted from the trigger
    // manager on the playback thread).
    std::atomic<int> starts{0};
    PlaybackAPI::setCommandObserver([&](const PlaybackCommand& command, bool, bool) {
        if (command.code == PlaybackCommand::StartTimeline &&
            command.index == static_cast<std::int32_t>(show))
            ++starts;
    });
    engine.setTriggerManager(&TriggerManager::instance());
    engine.setIoModuleRuntime(service->ioModuleRuntime());
    PlaybackAPI::startEngine();
    PlaybackAPI::resumeTicks();
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + std::chrono::seconds(10);
    while (linesWith("ring played").size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_GE(linesWith("ring played").size(), 2u);
    // Two rings of a 500 ms timer take about a second of engine time, never less.
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_FALSE(linesWith("ACTION Start Timeline Show").empty());

    PlaybackAPI::suspendTicks();
    IoM::heartbeat();
    const std::size_t rings = linesWith("ring played").size();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    IoM::heartbeat();
    EXPECT_EQ(linesWith("ring played").size(), rings);
    PlaybackAPI::stopEngine();
    engine.setTriggerManager(nullptr);
    engine.setIoModuleRuntime(nullptr);
    PlaybackAPI::setCommandObserver({});
    EXPECT_EQ(linesWith("(IO Module): Matched").size(), rings);
    EXPECT_EQ(starts.load(), static_cast<int>(rings));
    engine.timelines().set(static_cast<std::int32_t>(show), nullptr);
}

} // namespace
