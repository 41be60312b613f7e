#include "components/lx_engine/playback/playback_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_io_module_runtime.h"
#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/abstract_trigger_manager.h"
#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/space_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/text_generator.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/programming/crossfade_path.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fx_table.h"
#include "model/project_properties.h"
#include "model/timecode_bus_runtime.h"

#include "scheduling/lunar/lunar.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/clocks.h"
#include "zelkor_core/date_time.h"
#include "zelkor_core/sun_event_calculator.h"
#include "zelkor_core/thread.h"

#include "archive/database.h"
#include "archive/object_access.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <utility>

PlaybackEngine& PlaybackEngine::get()
{
    // The process-wide engine samples the process-wide text buffers.
    static PlaybackEngine& engine = []() -> PlaybackEngine& {
        static PlaybackEngine made;
        made.setTextGenerator(&TextGenerator::instance());
        return made;
    }();
    return engine;
}

PlaybackEngine::PlaybackEngine()
{
    for (auto& slot : m_overrides)
        slot = std::make_unique<PlaybackBase>(*this, 0);
    // Slot 1 (the editor preview) runs on the engine clock, above the other playbacks.
    m_overrides[1]->properties.flags |= PlaybackBase::realTimeFlag;
    m_overrides[1]->properties.value1 = 10;
    // After the tables, each on the one before it.
    m_spaceEngine = std::make_unique<SpaceEngine>(*this, m_integrationEngine);
    makeTagAndSchedule();
}

PlaybackEngine::~PlaybackEngine()
{
    if (isRunning())
        stop();
    destroyQueuedCommands();
    // In reverse, while the tables their playbacks use are still there.
    m_scheduleEngine.reset();
    m_tagEngine.reset();
    m_spaceEngine.reset();
}

void PlaybackEngine::start()
{
    ZELKOR_TRAP(isRunning());
    // The timecode and audio inputs exist for as long as the thread runs.
    TimecodeBusRuntime::create();
    m_thread = std::make_unique<Thread>();
    m_stopRequested.store(false);
    m_running.store(true);
    m_thread->start(&PlaybackEngine::threadEntry, this, "playback", 3);
    if (m_thread->handle() == 0) {
        // Not created (the thread facility has printed why): nothing runs, so the engine does
        // not count as running and the flat interface acts directly.
        m_thread.reset();
        m_stopRequested.store(true);
        m_running.store(false);
    }
    // Without an open project (or its properties) the site stays as it is.
    if (Archive::Database::find(0) == nullptr)
        return;
    const Archive::ConstObjectPtr<ProjectProperties> properties =
        Archive::findObject<ProjectProperties>(0);
    if (properties) {
        const LocationData& location = properties->getLocationData();
        SunEventCalculator::setLocation(location.latitude, location.longitude,
                                        DateTime::fromTimeT(std::time(nullptr)));
        startLunarRecalculation(location.latitude, location.longitude);
    }
}

void PlaybackEngine::startLunarRecalculation(const GeoCoord& latitude, const GeoCoord& longitude)
{
    if (m_lunarThread)
        m_lunarThread->wait();
    m_lunarLatitude = latitude;
    m_lunarLongitude = longitude;
    m_lunarThread = std::make_unique<Thread>();
    m_lunarThread->start(&PlaybackEngine::lunarEntry, this, "lunar", Thread::lowestLevel);
}

void PlaybackEngine::lunarEntry(void* engine)
{
    const auto* self = static_cast<const PlaybackEngine*>(engine);
    Lunar::recalculate(self->m_lunarLatitude, self->m_lunarLongitude);
}

void PlaybackEngine::stop()
{
    m_stopRequested.store(true);
    {
        // Waiting posters test the flag and return.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_tickCondition.notify_all();
    }
    {
        // The engine thread tests the flag under this mutex before it waits: it either sees
        // the flag or is waiting when the notification comes.
        std::lock_guard<std::mutex> pause(m_pauseMutex);
        m_pauseCondition.notify_all();
    }
    if (m_thread) {
        m_thread->wait();
        m_thread.reset();
    }
    TimecodeBusRuntime::destroy();
    {
        // Under the queue mutex: a poster that saw the engine running re-tests it there, so
        // nothing is queued after the queue has been emptied.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_running.store(false);
    }
    m_engineThreadId.store(0);
    destroyQueuedCommands();
    runPendingEdits();
}

bool PlaybackEngine::isEngineThread() const
{
    const pthread_t id = m_engineThreadId.load();
    return isRunning() && id != 0 && pthread_equal(id, currentThreadId()) != 0;
}

void PlaybackEngine::threadEntry(void* engine)
{
    static_cast<PlaybackEngine*>(engine)->run();
}

int PlaybackEngine::run()
{
    m_engineThreadId.store(currentThreadId());
    while (!m_stopRequested.load()) {
        const std::int64_t start = millisecondsSinceStart();
        if (!m_hold.load())
            tick(start / 10);
        applyPendingChanges();
        drainQueue();
        if (m_tagEngine)
            m_tagEngine->postChanges();
        if (m_spaceEngine)
            m_spaceEngine->postChanges();
        std::int32_t elapsed = static_cast<std::int32_t>(millisecondsSinceStart() - start);
        if (elapsed < 0)
            elapsed = 0;
        const std::int64_t remaining = std::int64_t(m_periodMs) - elapsed;
        if (remaining <= 0) {
            yieldThread();
        } else {
            std::unique_lock<std::mutex> pause(m_pauseMutex);
            m_pauseCondition.wait_for(pause, std::chrono::milliseconds(remaining),
                                      [this] { return m_stopRequested.load(); });
        }
    }
    return 0;
}

void PlaybackEngine::drainQueue()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    ++m_tickCount;
    // Every waiter re-tests its own count; waking only one could leave others behind.
    m_tickCondition.notify_all();
    m_draining = true;
    while (!m_queue.empty()) {
        // Taken out first: a command may queue further commands while it runs.
        PlaybackCommand command = std::move(m_queue.front());
        m_queue.pop_front();
        processCommand(command);
    }
    m_draining = false;
}

void PlaybackEngine::destroyQueuedCommands()
{
    std::deque<PlaybackCommand> unexecuted;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        unexecuted.swap(m_queue);
        m_tickCondition.notify_all();
    }
}

bool PlaybackEngine::mayWait(std::int32_t readCount) const
{
    const std::uint32_t passed =
        static_cast<std::uint32_t>(m_tickCount.load()) - static_cast<std::uint32_t>(readCount);
    return passed <= 1 && !m_stopRequested.load() && isRunning();
}

void PlaybackEngine::postCommand(PlaybackCommand& command, bool wait)
{
    if (!isRunning())
        return;
    if (isEngineThread()) {
        // The engine thread never waits for itself; during the drain it already holds the
        // queue mutex, and the drain runs the command before it ends.
        if (m_draining) {
            m_queue.push_back(std::move(command));
        } else {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            m_queue.push_back(std::move(command));
        }
        return;
    }
    std::unique_lock<std::mutex> lock(m_queueMutex);
    if (!isRunning())
        return;
    const std::int32_t readCount = m_tickCount.load();
    m_queue.push_back(std::move(command));
    if (wait && !m_hold.load())
        m_tickCondition.wait(lock, [this, readCount] { return !mayWait(readCount); });
}

void PlaybackEngine::setHold(bool hold)
{
    m_hold.store(hold);
    if (hold) {
        // Posters waiting for ticks that will not come return now.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_tickCondition.notify_all();
    }
}

void PlaybackEngine::tick(std::int64_t now)
{
    // The frames computed by the previous tick; after loading there are none yet.
    if (m_firstTick)
        m_firstTick = false;
    else
        sendOutput();
    if (m_integrationEngine)
        m_integrationEngine->tick();
    TimecodeBusRuntime::tickAll();
    m_now = now;
    computeEngineTime();
    if (m_ioModuleRuntime != nullptr)
        m_ioModuleRuntime->refresh(m_engineTime);
    if (m_triggerManager != nullptr)
        m_triggerManager->processEvents(false);
    stepGroupFaders(m_engineTime);
    for (const auto& playback : m_overrides) {
        if (playback)
            playback->refresh();
    }
    if (m_spaceEngine)
        m_spaceEngine->prepareTick();
    // The timelines that start a cue now read data of theirs no tick has read since their last
    // start: asked for all together first.
    m_timelines.forEach([](const TimelinePlayback& playback) { playback.prefetchCueStart(); });
    m_timelines.forEach([](TimelinePlayback& playback) { playback.refresh(); });
    m_staticScenes.forEach([](StaticScenePlayback& playback) { playback.refresh(); });
    // The channel values, levels and feedback records the flat interface reads back on other
    // threads (under the change mutex) are written here; text elements sample the text
    // buffers, which the text lock guards.
    std::lock_guard<std::mutex> changeLock(m_changeMutex);
    std::lock_guard<std::recursive_mutex> textLock(TextGenerator::textLock());
    prepareWalkAhead();
    m_playFixElements.forEach([](PlayFixElement& element) { element.refresh(); });
}

void PlaybackEngine::prepareWalkAhead()
{
    const std::uint64_t layout = PlayParamBase::layoutCount();
    const std::uint64_t generation = m_playFixElements.generation();
    if (m_walkBuilt && layout == m_walkLayout && generation == m_walkGeneration)
        return;
    m_walkParams.clear();
    m_playFixElements.forEach([this](const PlayFixElement& element) {
        for (const auto& entry : element.params)
            m_walkParams.push_back(entry.second.get());
    });
    PlayParamBase* const* const end = m_walkParams.data() + m_walkParams.size();
    std::size_t offset = 0;
    m_playFixElements.forEach([&](PlayFixElement& element) {
        element.setWalkAhead(m_walkParams.data() + offset, end, layout, generation);
        offset += element.params.size();
    });
    m_walkLayout = layout;
    m_walkGeneration = generation;
    m_walkBuilt = true;
}

void PlaybackEngine::applyOnEngineThread(std::function<void()> edit)
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    // The running flag is tested under the change mutex, and stop runs what is left under it
    // after the flag is cleared: no edit is left behind.
    if (!isRunning() || isEngineThread())
        edit();
    else
        m_pendingEdits.push_back(std::move(edit));
}

void PlaybackEngine::runPendingEdits()
{
    std::lock_guard<std::mutex> lock(m_changeMutex);
    std::vector<std::function<void()>> edits;
    edits.swap(m_pendingEdits);
    for (const std::function<void()>& edit : edits)
        edit();
}

void PlaybackEngine::computeEngineTime()
{
    // (((now x rate) << 16) + 0x80000000) >> 32 is the rounded 16.16 product; computed as such
    // it cannot overflow.
    const std::int64_t now32 = static_cast<std::int32_t>(m_now);
    m_engineTime.store(scaleFixed(now32, m_rate) + m_offset, std::memory_order_relaxed);
}

void PlaybackEngine::setRate(std::int32_t rate)
{
    if (m_frozen) {
        m_savedRate = rate;
        return;
    }
    m_offset += scaleFixed(m_now, m_rate) - scaleFixed(m_now, rate);
    m_rate = rate;
}

void PlaybackEngine::setFrozen(bool frozen)
{
    if (frozen == m_frozen)
        return;
    if (frozen) {
        m_savedRate = m_rate;
        m_offset += scaleFixed(m_now, m_rate);
        m_rate = 0;
        m_frozen = true;
    } else {
        m_frozen = false;
        m_offset += scaleFixed(m_now, 0) - scaleFixed(m_now, m_savedRate);
        m_rate = m_savedRate;
    }
}

void PlaybackEngine::setNow(std::int64_t now)
{
    m_now = now;
    computeEngineTime();
}

void PlaybackEngine::jumpTime(std::int32_t delta)
{
    const std::int64_t engineTime = getEngineTime();
    if (engineTime + delta < 0)
        m_offset -= engineTime;
    else
        m_offset += delta;
    computeEngineTime();
}

void PlaybackEngine::resetTime()
{
    if (!m_frozen) {
        m_savedRate = m_rate;
        m_rate = 0;
        m_frozen = true;
    }
    m_offset = 0;
    m_engineTime.store(0, std::memory_order_relaxed);
}

void PlaybackEngine::setOutputKindEnabled(std::uint16_t, bool) {}

bool PlaybackEngine::isOutputKindEnabled(std::uint16_t) const
{
    return false;
}

void PlaybackEngine::setIntegrationEngine(std::unique_ptr<AbstractIntegrationEngine> engine)
{
    m_integrationEngine = std::move(engine);
}

std::int64_t PlaybackEngine::timeOfDay()
{
    const QTime t = QTime::currentTime();
    return std::int64_t(t.hour()) * 360000 + t.minute() * 6000 + t.second() * 100 + t.msec() / 10;
}

std::int64_t PlaybackEngine::timecodeBusPosition(int bus) const
{
    if (m_triggerManager == nullptr)
        return 0;
    const AbstractTriggerManager::TimecodePosition p = m_triggerManager->timecodePosition(bus);
    const std::int64_t frames = p.frameRate > 0 ? std::int64_t(p.frames) * 100 / p.frameRate : 0;
    return std::int64_t(p.hours) * 360000 + p.minutes * 6000 + p.seconds * 100 + frames;
}

std::int32_t PlaybackEngine::audioBusLevel(int bus, int band, int channel, bool peak) const
{
    if (m_triggerManager == nullptr)
        return 0;
    return std::int32_t(m_triggerManager->audioLevel(bus, band, channel, peak)) * 257;
}

PlaybackBase* PlaybackEngine::overridePlayback(std::int64_t slot) const
{
    if (slot < 0 || slot >= std::int64_t(m_overrides.size()))
        return nullptr;
    return m_overrides[slot].get();
}

void PlaybackEngine::setOverridePlayback(std::size_t slot, std::unique_ptr<PlaybackBase> playback)
{
    // The slots are never empty: the override commands rely on them.
    if (slot < m_overrides.size() && playback)
        m_overrides[slot] = std::move(playback);
}

std::vector<PlayFixElement*> PlaybackEngine::placedElements(const PlaybackBase& playback,
                                                            bool removal)
{
    if (m_elementChoice)
        return m_elementChoice(playback, removal);
    // A removal visits the DALI elements as well: the order kept is that of the list alone.
    const std::uint64_t generation = m_playFixElements.generation();
    if (!removal) {
        if (const auto* ordered = playback.placements.ordered(generation))
            return *ordered;
    }
    std::vector<std::pair<std::uint64_t, PlayFixElement*>> ranked;
    ranked.reserve(playback.placements.elements().size());
    const auto addRanked = [this, &ranked](PlayFixElement* element) {
        // Elements outside the table are not the engine's to visit.
        if (const auto rank = m_playFixElements.rankOf(element))
            ranked.emplace_back(*rank, element);
    };
    for (PlayFixElement* element : playback.placements.elements())
        addRanked(element);
    if (removal) {
        for (PlayFixElement* element : daliPlayFixElements())
            addRanked(element);
    }
    std::sort(ranked.begin(), ranked.end());
    ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
    std::vector<PlayFixElement*> elements;
    elements.reserve(ranked.size());
    for (const auto& entry : ranked)
        elements.push_back(entry.second);
    if (!removal)
        playback.placements.keepOrdered(elements, generation);
    return elements;
}

const std::vector<PlayFixElement*>& PlaybackEngine::daliPlayFixElements()
{
    if (m_daliElementsGeneration != m_playFixElements.generation()) {
        m_daliElements.clear();
        m_playFixElements.forEach([this](PlayFixElement& element) {
            if (dynamic_cast<DaliPlayFixElement*>(&element) != nullptr)
                m_daliElements.push_back(&element);
        });
        m_daliElementsGeneration = m_playFixElements.generation();
    }
    return m_daliElements;
}

void PlaybackEngine::setPlaybackElementChoice(PlaybackElementChoice choice)
{
    m_elementChoice = std::move(choice);
}

namespace {

bool holdsPlayElementOf(const PlayFixElement& element, const PlaybackBase& playback)
{
    return std::any_of(
        element.params.begin(), element.params.end(),
        [&playback](const auto& entry) { return entry.second->hasPlaybackElement(playback); });
}

} // namespace

// The walks visit the elements the playback placed play elements on, in the table's order, as a
// walk of the whole table meets them; elsewhere that walk changes nothing, except that a removal
// sets every empty DALI parameter back to its default: a removal visits the DALI elements too.
// Afterwards the list forgets the elements where the playback has no play element left.
void PlaybackEngine::removePlaybackElements(PlaybackBase& playback)
{
    endHeldReleases(playback);
    for (PlayFixElement* element : placedElements(playback, true))
        element->removePlayback(playback);
    // The table's elements hold nothing of it now; an element outside the table was not visited.
    playback.placements.dropIf([this, &playback](const PlayFixElement& element) {
        return m_playFixElements.rankOf(&element) || !holdsPlayElementOf(element, playback);
    });
}

void PlaybackEngine::releasePlaybackElements(PlaybackBase& playback, std::int32_t time,
                                             std::int32_t fade)
{
    if (fade == PlaybackBase::ownFade)
        fade = PlaybackBase::defaultReleaseFade;
    HeldReleases& held = playback.heldReleases;
    if (held.holding) {
        if (!held.ended) {
            held.ended = true;
            held.endTime = time;
            held.endFade = fade;
            return;
        }
        endHeldReleases(playback);
    }
    for (PlayFixElement* element : placedElements(playback, false))
        element->releasePlayback(playback, time, fade);
    playback.placements.dropIf([&playback](const PlayFixElement& element) {
        return !holdsPlayElementOf(element, playback);
    });
}

void PlaybackEngine::forwardPlaybackToElements(PlaybackBase& playback)
{
    endHeldReleases(playback);
    for (PlayFixElement* element : placedElements(playback, false))
        element->detachPlayback(playback);
}

void PlaybackEngine::endHeldReleases(PlaybackBase& playback, const LookPlan* renewed)
{
    HeldReleases& held = playback.heldReleases;
    if (!held.holding)
        return;
    // Ended first: what the releases below reach is released at once.
    held.holding = false;
    held.sortKeys();
    const auto reached = [renewed](const PlayFixElement* element) {
        return renewed != nullptr &&
               std::binary_search(renewed->coveredFixtures.begin(), renewed->coveredFixtures.end(),
                                  element, std::less<const PlayFixElement*>());
    };
    // Mostly the restart reached every fixture element the playback has placed elements on: its
    // placements hold the plan's fixture elements (each run placed its own) and no more. Then the
    // end release visits none of them, the key releases reach only what the restart did not,
    // and no placement is dropped.
    const bool allReached =
        held.ended && renewed != nullptr && !m_elementChoice &&
        playback.placements.elements().size() == renewed->coveredFixtures.size();
    // The end release visits what it would have visited, less what the restart reached; the
    // key releases reach the fixture elements it did not visit as well.
    std::vector<PlayFixElement*> visited;
    if (held.ended && !allReached) {
        visited = placedElements(playback, false);
        for (PlayFixElement* element : visited) {
            if (reached(element))
                continue;
            for (auto& [function, param] : element->params)
                playback.applyHeldReleases(*element, function, *param, true);
        }
        std::sort(visited.begin(), visited.end(), std::less<const PlayFixElement*>());
    }
    for (std::size_t i = 0; i < held.keys.size(); ++i) {
        PlayFixElement* const element = held.keys[i].fixture;
        if ((i > 0 && held.keys[i - 1].fixture == element) || reached(element) ||
            std::binary_search(visited.begin(), visited.end(), element,
                               std::less<const PlayFixElement*>()))
            continue;
        for (auto& [function, param] : element->params) {
            if (function > PlayFixElement::ColourTemperature)
                break;
            playback.applyHeldReleases(*element, function, *param, false);
        }
    }
    // The restart placed elements on every parameter of those it reached.
    if (held.ended && !allReached) {
        playback.placements.dropIf([&playback, &reached](const PlayFixElement& element) {
            return !reached(&element) && !holdsPlayElementOf(element, playback);
        });
    }
    held.keys.clear();
    held.ended = false;
}

namespace {

// The object in slot index of a table, or null; an index beyond the table is reported (once per
// table) with the text of the broken bound and gives null, so file data never ends the program.
template <typename T, std::size_t N>
const T* tableEntry(const std::array<Archive::ConstObjectPtr<T>, N>& table, std::size_t index,
                    std::atomic<bool>& reported, const char* assertion, unsigned line)
{
    if (index >= N) {
        if (!reported.exchange(true))
            reportError(assertion, line, "playback/playback_engine");
        return nullptr;
    }
    return table[index].get();
}

} // namespace

const CrossfadePath* PlaybackEngine::crossfadePathBeyond(std::size_t index) const
{
    return tableEntry(m_crossfadePaths, index, m_badCrossfadePathReported,
                      "Assert: 'p < Pendax::MAX_CROSSFADEPATH_OBJECTS' is FALSE", __LINE__);
}

const DimmerCurve* PlaybackEngine::dimmerCurveBeyond(std::size_t index) const
{
    return tableEntry(m_dimmerCurves, index, m_badDimmerCurveReported,
                      "Assert: 'p < Pendax::MAX_DIMMERCURVE_OBJECTS' is FALSE", __LINE__);
}

const FxTable* PlaybackEngine::fxTableBeyond(std::size_t index) const
{
    return tableEntry(m_fxTables, index, m_badFxTableReported,
                      "Assert: 'p < Pendax::MAX_FXTABLE_OBJECTS' is FALSE", __LINE__);
}

void PlaybackEngine::setCrossfadePath(std::size_t index,
                                      Archive::ConstObjectPtr<CrossfadePath> path)
{
    if (index < m_crossfadePaths.size())
        m_crossfadePaths[index] = std::move(path);
}

void PlaybackEngine::setDimmerCurve(std::size_t index, Archive::ConstObjectPtr<DimmerCurve> curve)
{
    if (index < m_dimmerCurves.size())
        m_dimmerCurves[index] = std::move(curve);
}

void PlaybackEngine::setFxTable(std::size_t index, Archive::ConstObjectPtr<FxTable> table)
{
    if (index < m_fxTables.size())
        m_fxTables[index] = std::move(table);
}

void PlaybackEngine::startTimeline(TimelinePlayback& playback, std::int64_t time, std::int32_t fade)
{
    if (m_sharedTimeBase) {
        playback.resetTimeBase();
        playback.start(m_engineTime, fade);
    } else {
        playback.start(time, fade);
    }
}

void PlaybackEngine::releaseTimeline(TimelinePlayback& playback, std::int64_t time,
                                     std::int32_t fade)
{
    playback.releaseAt(time, fade);
    playback.cueRunning = false;
}

void PlaybackEngine::releaseAllPlaybacks(const PlaybackCommand& command, bool inGroupOnly)
{
    const bool timelinesFlag = PlaybackCommand::byteOf(command.index, 0) != 0;
    const bool scenesFlag = PlaybackCommand::byteOf(command.index, 1) != 0;
    const bool invert = PlaybackCommand::byteOf(std::uint32_t(command.value3), 0) != 0;
    // Code 20 carries its time in the first 32 bits.
    const std::int64_t time = inGroupOnly ? command.time : command.firstHalf();
    const std::int32_t fade = command.value;
    const auto selected = [&](std::int32_t group) {
        return !inGroupOnly || ((group == command.value2) != invert);
    };
    if (timelinesFlag) {
        m_timelines.forEach([&](TimelinePlayback& playback) {
            if (selected(playback.group))
                releaseTimeline(playback, time, fade);
        });
    }
    if (scenesFlag) {
        m_staticScenes.forEach([&](StaticScenePlayback& playback) {
            if (selected(playback.group))
                playback.releaseAt(time, fade);
        });
    }
    if (!inGroupOnly && timelinesFlag && scenesFlag) {
        if (PlaybackBase* slot0 = m_overrides[0].get())
            slot0->releaseAt(time, fade);
    }
}

void PlaybackEngine::resetAll()
{
    m_timelines.forEach([](TimelinePlayback& playback) {
        playback.stop();
        playback.cueRunning = false;
    });
    m_staticScenes.forEach([](StaticScenePlayback& playback) { playback.stop(); });
    for (const auto& playback : m_overrides) {
        if (playback)
            playback->stop();
    }
    clearGroupFaders();
    resetTime();
    m_timelines.forEach([](TimelinePlayback& playback) { playback.resetTimeBase(); });
    m_staticScenes.forEach([](StaticScenePlayback& playback) { playback.resetTimeBase(); });
    if (m_spaceEngine)
        m_spaceEngine->resetSpaces();
    for (const auto& playback : m_overrides) {
        if (playback)
            playback->resetTimeBase();
    }
}

void PlaybackEngine::executeSpaceCommand(const PlaybackCommand& command)
{
    using C = PlaybackCommand;
    if (!m_spaceEngine)
        return;
    switch (command.code) {
    case C::StartScene:
        m_spaceEngine->startScene(command.index, command.value, command.time);
        break;
    case C::ReleaseScene:
        m_spaceEngine->releaseScene(command.index, command.value, command.time);
        break;
    case C::SetSpaceOverride:
        if (const auto* record = command.operandAs<FixtureOverrideRecord>())
            m_spaceEngine->setSpaceOverride(std::uint32_t(record->target), record->data);
        break;
    case C::ClearSpaceOverrides:
        m_spaceEngine->clearSpaceOverride(command.index, command.value);
        break;
    case C::SetOverrideSpace:
        if (PlaybackBase* preview = m_overrides[1].get())
            m_spaceEngine->limitOverrideToSpace(command.index, *preview);
        break;
    default:
        break;
    }
}

void PlaybackEngine::processCommand(PlaybackCommand& command)
{
    using C = PlaybackCommand;
    TimelinePlayback* timeline = nullptr;
    StaticScenePlayback* scene = nullptr;
    if (command.code <= C::SetTimelinePosition) {
        timeline = m_timelines.at(command.index);
        if (timeline == nullptr)
            return;
    } else if (command.code <= C::ToggleStaticScene) {
        scene = m_staticScenes.at(command.index);
        if (scene == nullptr)
            return;
    }

    switch (command.code) {
    case C::StartTimeline:
        startTimeline(*timeline, command.time, command.value);
        break;
    case C::ReleaseTimeline:
        releaseTimeline(*timeline, m_sharedTimeBase ? getEngineTime() : command.time,
                        command.value);
        break;
    case C::ToggleTimeline:
        if (!timeline->active)
            timeline->start(command.time, command.value);
        else
            releaseTimeline(*timeline, command.time, command.value);
        break;
    case C::PauseTimeline:
    case C::ResumeTimeline:
        timeline->setPaused(command.code == C::PauseTimeline);
        break;
    case C::SetTimelineRate:
        timeline->setRate(command.value);
        break;
    case C::SetTimelinePosition:
        timeline->setPosition(command.value);
        break;
    case C::StartStaticScene:
        scene->start(command.time, true, PlaybackBase::ownFade);
        break;
    case C::ReleaseStaticScene:
        scene->releaseAt(command.time, command.value);
        break;
    case C::ToggleStaticScene:
        if (!scene->active)
            scene->start(command.time, true, PlaybackBase::ownFade);
        else
            scene->releaseAt(command.time, command.value);
        break;
    case C::StartOverrideLook:
    case C::SetFixtureOverride:
    case C::SetFixturesOverride:
    case C::SetGroupOverride:
    case C::ClearFixtureOverride:
    case C::ClearGroupOverride:
        executeOverrideCommand(command);
        break;
    case C::ReleaseOverride:
        if (PlaybackBase* playback = overridePlayback(command.slot())) {
            if (command.slot() == 0)
                playback->releaseAt(m_engineTime, command.fade());
            else
                playback->kill();
        }
        break;
    case C::ReleaseAllInGroup:
        releaseAllPlaybacks(command, true);
        break;
    case C::ReleaseAll:
        releaseAllPlaybacks(command, false);
        break;
    case C::PauseAllTimelines:
    case C::ResumeAllTimelines: {
        const bool pause = command.code == C::PauseAllTimelines;
        m_timelines.forEach([pause](TimelinePlayback& playback) { playback.setPaused(pause); });
        break;
    }
    case C::SetGroupFader:
    case C::SetGroupFaderAlike:
        setGroupFader(command.index, command.time, command.value, command.value2, command.value3);
        break;
    case C::RaiseGroupFader:
        raiseGroupFader(command.index, command.time, command.value, command.value2, command.value3);
        break;
    case C::LowerGroupFader:
        lowerGroupFader(command.index, command.time, command.value, command.value2, command.value3);
        break;
    case C::ActivateTag:
        activateTagNow(command.index, PlaybackBase::ownFade, command.time);
        break;
    case C::StartScene:
    case C::ReleaseScene:
    case C::SetSpaceOverride:
    case C::ClearSpaceOverrides:
    case C::SetOverrideSpace:
        executeSpaceCommand(command);
        break;
    case C::RestartEngine:
    case C::RestartEngineQuietly:
        resetAll();
        setFrozen(false);
        if (m_triggerManager != nullptr && command.code == C::RestartEngine)
            m_triggerManager->notifyStartup();
        startSpaceAndSceneSupport();
        if (m_integrationEngine)
            m_integrationEngine->intensityMastersReset(true);
        break;
    case C::FreezeTime:
        setFrozen(true);
        break;
    case C::UnfreezeTime:
        setFrozen(false);
        break;
    case C::ResetEngine:
        resetAll();
        clearScheduleAndTags();
        if (m_integrationEngine)
            m_integrationEngine->intensityMastersReset(false);
        break;
    case C::JumpTime: {
        std::int32_t delta = command.firstHalf();
        if (m_sharedTimeBase) {
            if (TimelinePlayback* limited = m_timelines.at(command.secondHalf()))
                delta = limited->limitJump(delta);
        }
        jumpTime(delta);
        break;
    }
    case C::SetEngineRate:
        setRate(command.firstHalf());
        break;
    case C::SetSharedTimeBaseVariant:
        m_sharedTimeBaseVariant = static_cast<std::uint32_t>(command.firstHalf());
        break;
    case C::SetScheduleSuppressed:
        if (m_scheduleEngine)
            m_scheduleEngine->setSuppressed(PlaybackCommand::byteOf(command.index, 0) != 0,
                                            command.time);
        break;
    case C::SetScheduleDateTime:
        // The simulated clock: Julian day and milliseconds since midnight.
        if (m_scheduleEngine)
            m_scheduleEngine->processTime(QDate::fromJulianDay(command.firstHalf()),
                                          QTime::fromMSecsSinceStartOfDay(command.secondHalf()),
                                          m_engineTime);
        break;
    default:
        // Codes without an effect here; owned operands go with the record.
        break;
    }
}
