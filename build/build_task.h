// BuildTask: the background build of derived programming data. Editors and undo commands hand
// the change codes of the timelines they touched to `queueRebuilds`; the codes become requests
// under build keys (id << 4 | key kind: 0 a timeline's cue lists, 1 a frame array's files, 2
// nothing to build), de-duplicated per key, and a pool of workers at the lowest thread priority
// takes the entries in key order. The queue posts TimelineBuilder::QueueEvent to the
// application when it becomes busy and when it drains. Project activation starts the pool and
// resumes the queue (deleting stale frame-array files), deactivation suspends it, and code that
// needs the derived data complete waits for the queue to drain.
//
// The queue is process-wide: every operation is static. Queueing and waiting before the first
// `startPool` are ignored.
#pragma once

#include "build/build_request.h"

#include "model/programming/timeline_builder_operations.h"

#include <QRunnable>
#include <QString>

#include <boost/dynamic_bitset.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class ProgressHandler;

class BuildTask : public QRunnable
{
public:
    enum KeyKind : std::uint32_t { TimelineKey = 0, FrameArrayKey = 1, UnbuiltKey = 2 };

    // Builds one request of a key kind: (the key's id, the request, the entry's cancel flag,
    // polled between steps) -> the follow-up request to queue under the same key, if any.
    // Exceptions are caught by the worker; the request is removed in every case.
    using RequestHandler = std::function<std::optional<BuildRequest>(
        std::uint32_t id, const BuildRequest& request, const std::atomic<bool>& cancel)>;
    // (controller id) -> the fixture elements the controller outputs, as a snapshot.
    using ControllerElementsSource = std::function<boost::dynamic_bitset<>(std::uint32_t)>;

    explicit BuildTask(int worker);
    ~BuildTask() override;

    void run() override;

    static std::uint32_t buildKey(std::uint32_t id, std::uint32_t keyKind)
    {
        return id << 4 | keyKind;
    }
    // Workers for a machine with that many logical cores: one core is left free from 3 on.
    static int workerCount(int idealThreadCount);

    // Creates the queue and its pool on the first call (`workers` above 0 sets the pool size,
    // else it follows the machine), and on every call points the queue at the project's
    // "framearrays" folder, creating it. The first call also installs the table's
    // `openFrameArray` as the engine's frame-array opener. False, changing nothing, for an
    // empty or relative folder.
    static bool startPool(const QString& projectFolder, int workers = 0);
    // Stops the workers (waiting for a running build) and drops every queued request.
    static void stopPool();
    static bool isStarted();

    static void queueRebuilds(std::map<unsigned, TimelineBuilder::Operations>& changes);
    // Queues a copy: the caller's code sets stay as they are.
    static void queueRebuilds(const std::map<unsigned, TimelineBuilder::Operations>& changes);
    // Queues the codes of one timeline (ids of 500 and above queue nothing); the set is emptied.
    static void queueControllerRebuild(unsigned timelineId, TimelineBuilder::Operations& codes);
    // Queues the copy or removal of a controller's share of every cue list and, for controller
    // types 1 to 3, of every frame array.
    static void queueControllerChange(unsigned controllerId, unsigned controllerType, bool added);
    // Caller holds the queue mutex (the queue's operations call it): puts the request into the
    // key's entry, cancelling an equal running build and dropping an equal queued request (a
    // Build that met its equal also drops the first waiting Distribute of the same operands).
    // True when the entry was made by this call.
    static bool enqueueRequest(std::uint32_t key, const BuildRequest& request);

    // Waits until the queue is empty, with the wait cursor and without user input; with a stop
    // flag, processing all events, without the cursor, and returning as soon as *stop is true.
    static void waitForBuilds(const bool* stop = nullptr);
    static void waitForBuildsWithProgress(ProgressHandler& progress);
    // The number of queue entries (for display).
    static int pendingCount();
    static QString frameArrayFolder();

    // At deactivation: takes the permits of the entries nobody has taken (they stay queued
    // unless keepQueued is false) and waits for the running builds.
    static void suspendQueue(bool keepQueued, ProgressHandler* progress);
    // At activation: deletes every file of the frame-array folder that no frame array names,
    // then re-arms the queued entries.
    static void purgeAndResume();

    // The build of a key kind (TimelineKey or FrameArrayKey); an empty function removes it.
    // Without one the kind's Build, Distribute, AddController and RemoveController requests are
    // taken off the queue without work. SetAside and Restore of frame arrays need none.
    static void setRequestHandler(std::uint32_t keyKind, RequestHandler handler);
    static void setControllerElementsSource(ControllerElementsSource source);
    // The source's snapshot for the controller; empty (nothing output) without a source.
    static boost::dynamic_bitset<> controllerElements(std::uint32_t controllerId);
    // The number of the worker running on the calling thread (for log lines); -1 elsewhere.
    static int currentWorker();

private:
    int m_worker;
};
