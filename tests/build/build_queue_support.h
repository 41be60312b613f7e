// Test helpers of the build queue: a pool of one worker over a temporary project folder, request
// handlers that record what they build (the timeline handler can hold its worker at a gate), a
// recorder of the queue's busy events, and a snapshot of what waits in the queue.
#pragma once

#include "build/build_queue_state.h"
#include "build/build_task.h"
#include "build/queue_event.h"

#include "frame_project_support.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

// Holds the worker that passes it until opened; every wait is bounded.
class BuildGate
{
public:
    void pass()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_entered;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_open; });
    }
    void close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = false;
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    bool waitEntered(int count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20),
                                  [&] { return m_entered >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_entered = 0;
    bool m_open = false;
};

struct BuildCall
{
    std::uint32_t keyKind = 0;
    std::uint32_t id = 0;
    BuildRequest request;
    // The entry's cancel flag when the build ended.
    bool cancelled = false;
    QThread::Priority priority = QThread::InheritPriority;
};

class QueueEventRecorder : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == TimelineBuilder::QueueEvent::type())
            busy.push_back(static_cast<TimelineBuilder::QueueEvent*>(event)->busy());
        return false;
    }
    // The events posted so far, delivered first.
    std::vector<bool> events()
    {
        QCoreApplication::sendPostedEvents(nullptr, TimelineBuilder::QueueEvent::type());
        return busy;
    }

    std::vector<bool> busy;
};

using QueuedRequests = std::map<std::uint32_t, std::vector<BuildRequest>>;

class BuildQueueTest : public FrameProjectTest
{
protected:
    void SetUp() override
    {
        FrameProjectTest::SetUp();
        ASSERT_TRUE(project.isValid());
        QCoreApplication::instance()->installEventFilter(&recorder);
        for (const std::uint32_t keyKind : {0u, 1u}) {
            BuildTask::setRequestHandler(keyKind, [this, keyKind](std::uint32_t id,
                                                                  const BuildRequest& request,
                                                                  const std::atomic<bool>& cancel) {
                return handle(keyKind, id, request, cancel);
            });
        }
    }
    void TearDown() override
    {
        gate.open();
        BuildTask::stopPool();
        BuildTask::setRequestHandler(0, {});
        BuildTask::setRequestHandler(1, {});
        QCoreApplication::sendPostedEvents(nullptr, TimelineBuilder::QueueEvent::type());
        QCoreApplication::instance()->removeEventFilter(&recorder);
        FrameProjectTest::TearDown();
    }

    void startOneWorker() { ASSERT_TRUE(BuildTask::startPool(project.path(), 1)); }

    // Queues the timeline's codes.
    static void queue(unsigned timelineId, std::initializer_list<std::uint32_t> codes)
    {
        TimelineBuilder::Operations operations;
        for (const std::uint32_t code : codes)
            operations.addCode(code);
        BuildTask::queueControllerRebuild(timelineId, operations);
    }
    static std::uint32_t timePoint(std::uint32_t time) { return 2u << 28 | time; }
    static std::uint32_t redistribution(std::uint32_t time) { return 5u << 28 | time; }

    // Occupies the only worker with a build of timeline `heldTimeline` until the gate opens.
    void holdWorker()
    {
        queue(heldTimeline, {timePoint(0)});
        ASSERT_TRUE(gate.waitEntered(1));
    }

    // What waits in the queue, by key, the held entry left out.
    static QueuedRequests queued(bool withHeld = false)
    {
        BuildQueueState* state = BuildQueueState::current();
        QMutexLocker lock(&state->mutex);
        QueuedRequests result;
        for (const auto& [key, entry] : state->buildQueue) {
            if (withHeld || key != BuildTask::buildKey(heldTimeline, BuildTask::TimelineKey))
                result[key].assign(entry.requests.begin(), entry.requests.end());
        }
        return result;
    }
    static bool heldEntryCancelled()
    {
        BuildQueueState* state = BuildQueueState::current();
        QMutexLocker lock(&state->mutex);
        return state->buildQueue.at(BuildTask::buildKey(heldTimeline, BuildTask::TimelineKey))
            .cancel->load();
    }

    std::vector<BuildCall> callsMade()
    {
        std::lock_guard<std::mutex> lock(callMutex);
        return calls;
    }
    // Turns the event loop until the condition holds (at most 20 s).
    static bool waitUntil(const std::function<bool()>& condition)
    {
        for (int pass = 0; pass < 2000; ++pass) {
            if (condition())
                return true;
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return condition();
    }

    static constexpr unsigned heldTimeline = 499;
    QTemporaryDir project;
    BuildGate gate;
    QueueEventRecorder recorder;
    std::mutex callMutex;
    std::vector<BuildCall> calls;
    // Set to make every build throw.
    std::atomic<bool> failing{false};

private:
    // Builds of the timeline key are followed by a distribution of their time, like a cue's.
    std::optional<BuildRequest> handle(std::uint32_t keyKind, std::uint32_t id,
                                       const BuildRequest& request, const std::atomic<bool>& cancel)
    {
        if (keyKind == BuildTask::TimelineKey && id == heldTimeline &&
            request.kind == BuildRequest::Build)
            gate.pass();
        {
            std::lock_guard<std::mutex> lock(callMutex);
            calls.push_back(
                {keyKind, id, request, cancel.load(), QThread::currentThread()->priority()});
        }
        if (failing)
            throw std::runtime_error("Build failed");
        if (request.kind == BuildRequest::Build && keyKind == BuildTask::TimelineKey)
            return BuildRequest{BuildRequest::Distribute, request.primary, 0};
        return std::nullopt;
    }
};
