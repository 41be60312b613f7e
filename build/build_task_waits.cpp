// The waits of the build queue, its suspension at deactivation and its resumption at
// activation. They run on the GUI thread and keep its event loop turning.
#include "build/build_task.h"

#include "build/build_queue_state.h"
#include "build/queue_event.h"

#include "model/programming/frame_array.h"

#include "archive/object_iterator.h"

#include "zelkor_core/progress_handler.h"
#include "zelkor_core/thread.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QSet>

namespace {

// Every wait loop polls this often.
constexpr unsigned buildWaitPollMs = 10;
// Progress steps per running entry of the suspension's stage.
constexpr quint64 suspendStepsPerEntry = 1024;

// The file names that frame arrays of the committed project name: their ".fa" files and the
// ".ffa" files of their non-null controller slots.
QSet<QString> namedFrameArrayFiles()
{
    QSet<QString> names;
    for (Archive::ObjectIterator<FrameArray> frameArrays; frameArrays.next();) {
        const FrameArray& frameArray = *frameArrays.get();
        names.insert(frameArray.identifier().toString() + ".fa");
        for (int slot = 0; slot < FrameArray::controllerSlotCount; ++slot) {
            const QUuid uuid = frameArray.slotUuid(slot);
            if (!uuid.isNull())
                names.insert(uuid.toString() + ".ffa");
        }
    }
    return names;
}

// The wait cursor of a wait without user input, where there is a GUI application.
class BuildWaitCursor
{
public:
    BuildWaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BuildWaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    BuildWaitCursor(const BuildWaitCursor&) = delete;
    BuildWaitCursor& operator=(const BuildWaitCursor&) = delete;

private:
    bool m_shown;
};

// Advances the suspension's stage as running builds finish: one step per pass while the count
// stands still (at most 1023 per entry), the rest of an entry's 1024 steps when it goes.
class SuspendProgress
{
public:
    SuspendProgress(ProgressHandler* progress, int pending, int kept) : m_previous(pending)
    {
        if (progress && pending != kept) {
            m_progress = progress;
            const int running = pending > kept ? pending - kept : 0;
            m_progress->beginStage(quint64(running) * suspendStepsPerEntry);
            m_progress->advance(1);
        }
    }
    ~SuspendProgress()
    {
        if (m_progress)
            m_progress->endStage();
    }
    SuspendProgress(const SuspendProgress&) = delete;
    SuspendProgress& operator=(const SuspendProgress&) = delete;

    void pass(int pending)
    {
        if (!m_progress)
            return;
        if (pending == m_previous) {
            if (m_unchanged < suspendStepsPerEntry - 1) {
                m_progress->advance(1);
                ++m_unchanged;
            }
            return;
        }
        if (pending < m_previous)
            m_progress->advance(quint64(m_previous - pending) * suspendStepsPerEntry - m_unchanged);
        m_unchanged = 0;
        m_previous = pending;
    }

private:
    ProgressHandler* m_progress = nullptr;
    int m_previous;
    quint64 m_unchanged = 0;
};

} // namespace

void BuildTask::waitForBuilds(const bool* stop)
{
    if (!isStarted())
        return;
    if (stop) {
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (*stop || pendingCount() == 0)
                return;
            sleepMilliseconds(buildWaitPollMs);
        }
    }
    const BuildWaitCursor cursor;
    while (pendingCount() > 0) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sleepMilliseconds(buildWaitPollMs);
    }
}

void BuildTask::waitForBuildsWithProgress(ProgressHandler& progress)
{
    const int total = pendingCount();
    if (!isStarted() || total == 0)
        return;
    progress.beginStage(quint64(total));
    for (;;) {
        const int pending = pendingCount();
        progress.setValue(quint64(pending < total ? total - pending : 0));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (progress.isCancelled() || pendingCount() == 0)
            break;
        sleepMilliseconds(buildWaitPollMs);
    }
    progress.endStage();
}

void BuildTask::suspendQueue(bool keepQueued, ProgressHandler* progress)
{
    BuildQueueState* state = BuildQueueState::current();
    if (!state)
        return;
    int kept = 0;
    while (state->semaphore.tryAcquire(1))
        ++kept;
    if (!keepQueued) {
        QMutexLocker lock(&state->mutex);
        const bool hadEntries = !state->buildQueue.empty();
        for (auto it = state->buildQueue.begin(); it != state->buildQueue.end();) {
            BuildQueueEntry& entry = it->second;
            if (entry.taken) {
                entry.requests.resize(1);
                entry.cancel->store(true);
                ++it;
            } else {
                it = state->buildQueue.erase(it);
            }
        }
        state->updatePending();
        // Nobody else announces the end of a queue that emptied here.
        if (hadEntries && state->buildQueue.empty())
            TimelineBuilder::QueueEvent::post(false);
        kept = 0;
    }
    {
        SuspendProgress stage(progress, pendingCount(), kept);
        while (pendingCount() > kept) {
            stage.pass(pendingCount());
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sleepMilliseconds(buildWaitPollMs);
        }
    }
    if (kept > 0)
        TimelineBuilder::QueueEvent::post(false);
}

void BuildTask::purgeAndResume()
{
    BuildQueueState* state = BuildQueueState::current();
    if (!state)
        return;
    const QSet<QString> keep = namedFrameArrayFiles();
    QDirIterator files(frameArrayFolder(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (files.hasNext()) {
        files.next();
        if (!keep.contains(files.fileName()))
            QFile::remove(files.filePath());
    }
    const int queued = pendingCount();
    if (queued > 0) {
        // Announced before the workers can drain the queue and announce its end.
        TimelineBuilder::QueueEvent::post(true);
        state->semaphore.release(queued);
    }
}
