#include "components/lx_engine/playback/playback_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_io_module_runtime.h"
#include "components/lx_engine/playback/abstract_trigger_manager.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/clocks.h"
#include "zelkor_core/thread.h"

#include <QDateTime>
#include <QTime>

namespace {

// (v + 0x8000) >> 16 with an arithmetic shift: a 16.16 product rounded to whole units.
std::int64_t roundFixed(std::int64_t v)
{
    return (v + 0x8000) >> 16;
}

} // namespace

PlaybackEngine& PlaybackEngine::get()
{
    static PlaybackEngine engine;
    return engine;
}

PlaybackEngine::PlaybackEngine() = default;

PlaybackEngine::~PlaybackEngine()
{
    if (isRunning())
        stop();
    destroyQueuedCommands();
}

void PlaybackEngine::start()
{
    ZELKOR_TRAP(isRunning());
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
}

void PlaybackEngine::stop()
{
    m_stopRequested.store(true);
    {
        // Waiting posters test the flag and return.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_tickCondition.notify_all();
    }
    if (m_thread) {
        m_thread->wait();
        m_thread.reset();
    }
    m_running.store(false);
    m_engineThreadId.store(0);
    destroyQueuedCommands();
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
        std::int32_t elapsed = static_cast<std::int32_t>(millisecondsSinceStart() - start);
        if (elapsed < 0)
            elapsed = 0;
        const std::int64_t remaining = std::int64_t(m_periodMs) - elapsed;
        if (remaining <= 0)
            yieldThread();
        else
            sleepMilliseconds(static_cast<unsigned int>(remaining));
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
        static_cast<std::uint32_t>(m_tickCount) - static_cast<std::uint32_t>(readCount);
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
    const std::int32_t readCount = m_tickCount;
    m_queue.push_back(std::move(command));
    if (wait && !m_hold.load())
        m_tickCondition.wait(lock, [this, readCount] { return !mayWait(readCount); });
}

std::int32_t PlaybackEngine::tickCount() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_tickCount;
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
    if (m_firstTick)
        m_firstTick = false;
    if (m_integrationEngine)
        m_integrationEngine->tick();
    m_now = now;
    computeEngineTime();
    if (m_ioModuleRuntime != nullptr)
        m_ioModuleRuntime->refresh(m_engineTime);
    if (m_triggerManager != nullptr)
        m_triggerManager->processEvents(false);
}

void PlaybackEngine::applyPendingChanges() {}

void PlaybackEngine::computeEngineTime()
{
    // (((now x rate) << 16) + 0x80000000) >> 32 is the rounded 16.16 product; computed as such
    // it cannot overflow.
    const std::int64_t now32 = static_cast<std::int32_t>(m_now);
    m_engineTime = roundFixed(now32 * m_rate) + m_offset;
}

void PlaybackEngine::setRate(std::int32_t rate)
{
    if (m_frozen) {
        m_savedRate = rate;
        return;
    }
    m_offset += roundFixed(m_now * m_rate) - roundFixed(m_now * rate);
    m_rate = rate;
}

void PlaybackEngine::setFrozen(bool frozen)
{
    if (frozen == m_frozen)
        return;
    if (frozen) {
        m_savedRate = m_rate;
        m_offset += roundFixed(m_now * m_rate);
        m_rate = 0;
        m_frozen = true;
    } else {
        m_frozen = false;
        m_offset += roundFixed(m_now * 0) - roundFixed(m_now * m_savedRate);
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
    if (m_engineTime + delta < 0)
        m_offset -= m_engineTime;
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
    m_engineTime = 0;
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

void PlaybackEngine::processCommand(PlaybackCommand& command)
{
    switch (command.code) {
    case PlaybackCommand::FreezeTime:
        setFrozen(true);
        break;
    case PlaybackCommand::UnfreezeTime:
        setFrozen(false);
        break;
    case PlaybackCommand::JumpTime:
        jumpTime(command.firstHalf());
        break;
    case PlaybackCommand::SetEngineRate:
        setRate(command.firstHalf());
        break;
    case PlaybackCommand::SetSharedTimeBaseVariant:
        m_sharedTimeBaseVariant = static_cast<std::uint32_t>(command.firstHalf());
        break;
    default:
        break;
    }
}
