#include "build/build_task.h"

#include "build/build_queue_state.h"
#include "build/frame_array_file_table.h"
#include "build/frame_array_writer.h"
#include "build/mapped_file_ref.h"
#include "build/particle_frames.h"
#include "build/queue_event.h"

#include "components/lx_engine/playback/frame_array_reader.h"
#include "programming/presets/frame_array_build_access.h"

#include "model/programming/cuelist.h"
#include "model/programming/frame_array.h"

#include "archive/object_iterator.h"

#include <QDir>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QtDebug>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>

namespace {

// Timelines from this id on have no cue lists.
constexpr unsigned timelineIdLimit = 500;
// Change codes of kinds 7 to 15 carry nothing to build.
constexpr std::uint32_t firstIgnoredCode = 0x70000000u;

// The worker number of a pool thread, for the log lines of the builds it runs.
thread_local int runningWorker = -1;

struct InstalledBuildHooks
{
    std::mutex mutex;
    BuildTask::RequestHandler handlers[2];
    // Whether a request of the kind was dropped for want of a build since the last install.
    bool dropped[2] = {false, false};
    BuildTask::ControllerElementsSource controllerElements;
};

// The process exit stops the workers before it destroys what they use: the statics made before
// the first pool (the object database's among them) go after this handler has run. The state
// itself stays for its owner's stopPool.
void stopWorkersAtExit()
{
    if (BuildQueueState* state = BuildQueueState::current())
        state->stopWorkers();
}

// Never destroyed: workers and late owners reach the hooks during the process exit.
InstalledBuildHooks& buildHooks()
{
    static InstalledBuildHooks* const hooks = new InstalledBuildHooks;
    return *hooks;
}

// The kind's build; without one, the first dropped request since the last install is logged.
BuildTask::RequestHandler requestHandler(std::uint32_t keyKind, std::uint32_t key)
{
    InstalledBuildHooks& hooks = buildHooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    if (keyKind > BuildTask::FrameArrayKey)
        return BuildTask::RequestHandler();
    if (!hooks.handlers[keyKind] && !hooks.dropped[keyKind]) {
        hooks.dropped[keyKind] = true;
        qWarning("BuildTask: no build is installed for %s; key %u and later requests of its "
                 "kind are dropped unbuilt",
                 keyKind == BuildTask::TimelineKey ? "timelines" : "frame arrays", key);
    }
    return hooks.handlers[keyKind];
}

QString queueFolder(BuildQueueState& state)
{
    QMutexLocker lock(&state.mutex);
    return state.folder;
}

// The request and key of one change code of timeline `timelineId`; false for codes that ask for
// nothing.
bool requestForCode(unsigned timelineId, std::uint32_t code, std::uint32_t& key,
                    BuildRequest& request)
{
    if (code >= firstIgnoredCode)
        return false;
    const std::uint32_t payload = TimelineBuilder::Operations::payloadOf(code);
    const std::uint32_t frameArrayId = (payload >> 16) & 0xFFF;
    const std::uint32_t elementIndex = payload & 0xFFFF;
    switch (TimelineBuilder::Operations::kindOf(code)) {
    case 0:
        key = BuildTask::buildKey(payload, BuildTask::FrameArrayKey);
        request = {BuildRequest::SetAside, 0, 0};
        return true;
    case 1:
        key = BuildTask::buildKey(payload, BuildTask::FrameArrayKey);
        request = {BuildRequest::Restore, 0, 0};
        return true;
    case 2:
        key = BuildTask::buildKey(timelineId, BuildTask::TimelineKey);
        request = {BuildRequest::Build, payload, 0};
        return true;
    case 3:
        key = BuildTask::buildKey(frameArrayId, BuildTask::FrameArrayKey);
        request = {BuildRequest::Build, timelineId, elementIndex};
        return true;
    case 4:
        key = BuildTask::buildKey(timelineId, BuildTask::UnbuiltKey);
        request = {BuildRequest::Build, payload, 0};
        return true;
    case 5:
        key = BuildTask::buildKey(timelineId, BuildTask::TimelineKey);
        request = {BuildRequest::Distribute, payload, 0};
        return true;
    case 6:
        key = BuildTask::buildKey(frameArrayId, BuildTask::FrameArrayKey);
        request = {BuildRequest::Distribute, timelineId, elementIndex};
        return true;
    default:
        return false;
    }
}

// Caller holds the mutex: queues the request, arming a permit (and announcing a busy queue)
// when it made a new entry.
void queueLocked(BuildQueueState& state, std::uint32_t key, const BuildRequest& request)
{
    if (!BuildTask::enqueueRequest(key, request))
        return;
    if (state.buildQueue.size() == 1)
        TimelineBuilder::QueueEvent::post(true);
    state.semaphore.release(1);
}

// Runs one request as the dispatch table says; the follow-up to queue, if any.
std::optional<BuildRequest> processRequest(BuildQueueState& state, int worker, std::uint32_t key,
                                           const BuildRequest& request,
                                           const std::atomic<bool>& cancel)
{
    const std::uint32_t keyKind = key & 0xF;
    const std::uint32_t id = key >> 4;
    if (keyKind == BuildTask::FrameArrayKey && request.kind == BuildRequest::SetAside) {
        setAsideFrameArrayFiles(id, queueFolder(state));
        return std::nullopt;
    }
    if (keyKind == BuildTask::FrameArrayKey && request.kind == BuildRequest::Restore) {
        restoreFrameArrayFiles(id, queueFolder(state));
        return std::nullopt;
    }
    const bool handled = request.kind == BuildRequest::Build ||
                         request.kind == BuildRequest::Distribute ||
                         request.kind == BuildRequest::AddController ||
                         request.kind == BuildRequest::RemoveController;
    if (!handled || keyKind > BuildTask::FrameArrayKey)
        return std::nullopt;
    const BuildTask::RequestHandler handler = requestHandler(keyKind, key);
    if (!handler)
        return std::nullopt;
    try {
        return handler(id, request, cancel);
    } catch (const std::exception& error) {
        qWarning("BuildTask %d: request %d of key %u failed: %s", worker, request.kind, key,
                 error.what());
    } catch (...) {
        qWarning("BuildTask %d: request %d of key %u failed", worker, request.kind, key);
    }
    return std::nullopt;
}

// Takes the first entry in key order that no worker holds; null when there is none.
BuildQueueEntry* takeEntry(BuildQueueState& state, std::uint32_t& key)
{
    QMutexLocker lock(&state.mutex);
    for (auto& [entryKey, entry] : state.buildQueue) {
        if (!entry.taken) {
            entry.taken = true;
            key = entryKey;
            return &entry;
        }
    }
    return nullptr;
}

// Builds the entry's requests until none is left, then erases it.
void buildEntry(BuildQueueState& state, int worker, std::uint32_t key, BuildQueueEntry& entry)
{
    for (;;) {
        BuildRequest request;
        BuildQueueEntry::CancelFlag cancel;
        {
            QMutexLocker lock(&state.mutex);
            request = entry.requests.front();
            cancel = entry.cancel;
        }
        const std::optional<BuildRequest> followUp =
            processRequest(state, worker, key, request, *cancel);
        QMutexLocker lock(&state.mutex);
        if (followUp && !cancel->load())
            BuildTask::enqueueRequest(key, *followUp);
        entry.requests.pop_front();
        entry.cancel->store(false);
        if (!entry.requests.empty())
            continue;
        state.buildQueue.erase(key);
        state.updatePending();
        if (state.buildQueue.empty())
            TimelineBuilder::QueueEvent::post(false);
        return;
    }
}

} // namespace

BuildTask::BuildTask(int worker) : m_worker(worker)
{
    setAutoDelete(true);
}

BuildTask::~BuildTask() = default;

void BuildTask::run()
{
    QThread::currentThread()->setPriority(QThread::LowestPriority);
    runningWorker = m_worker;
    BuildQueueState* state = BuildQueueState::current();
    if (!state)
        return;
    state->semaphore.acquire();
    while (state->pool.load() != nullptr) {
        std::uint32_t key = 0;
        if (BuildQueueEntry* entry = takeEntry(*state, key))
            buildEntry(*state, m_worker, key, *entry);
        else
            qWarning("BuildTask woken without anything in buildQueue");
        state->semaphore.acquire();
    }
}

int BuildTask::workerCount(int idealThreadCount)
{
    return idealThreadCount < 3 ? 1 : idealThreadCount - 1;
}

bool BuildTask::startPool(const QString& projectFolder, int workers)
{
    if (projectFolder.isEmpty() || QDir::isRelativePath(projectFolder))
        return false;
    BuildQueueState* state = BuildQueueState::current();
    if (!state) {
        const int count = workers > 0 ? workers : workerCount(QThread::idealThreadCount());
        static const bool stopsAtExit = std::atexit(&stopWorkersAtExit) == 0;
        (void)stopsAtExit;
        state = new BuildQueueState(count);
        BuildQueueState::exchangeCurrent(state);
        FrameArrayReader::setOpenHook(
            [](std::uint32_t frameArrayId, const QString& folder, std::int32_t selector) {
                return FrameArrayReader::Handle(openFrameArray(frameArrayId, folder, selector));
            });
        // The renderers of the presets write their frames through the queue's folder.
        PresetTemplates::FrameArrayBuildAccess::install(
            {&BuildTask::frameArrayFolder, []() -> std::unique_ptr<AbstractFrameArrayWriter> {
                 return std::make_unique<FrameArrayWriter>();
             }});
        // Icons need nothing of the pool, so the painter stays when it stops.
        TimelineBuilder::installParticleIcons();
        QThreadPool* pool = state->pool.load();
        for (int worker = 0; worker < count; ++worker)
            pool->start(new BuildTask(worker), 0);
    }
    {
        QMutexLocker lock(&state->mutex);
        state->folder = projectFolder + "/" + "framearrays" + "/";
    }
    QDir(projectFolder).mkdir(QStringLiteral("framearrays"));
    return true;
}

void BuildTask::stopPool()
{
    BuildQueueState* state = BuildQueueState::current();
    if (!state)
        return;
    // The workers are joined while the state is still current: a running build may ask for
    // the folder or queue its follow-up.
    state->stopWorkers();
    FrameArrayReader::setOpenHook({});
    PresetTemplates::FrameArrayBuildAccess::install({});
    delete BuildQueueState::exchangeCurrent(nullptr);
}

bool BuildTask::isStarted()
{
    return BuildQueueState::current() != nullptr;
}

void BuildTask::queueRebuilds(std::map<unsigned, TimelineBuilder::Operations>& changes)
{
    for (auto& [timelineId, codes] : changes)
        queueControllerRebuild(timelineId, codes);
}

void BuildTask::queueRebuilds(const std::map<unsigned, TimelineBuilder::Operations>& changes)
{
    std::map<unsigned, TimelineBuilder::Operations> copy = changes;
    queueRebuilds(copy);
}

void BuildTask::queueControllerRebuild(unsigned timelineId, TimelineBuilder::Operations& codes)
{
    BuildQueueState* state = BuildQueueState::current();
    if (state && timelineId < timelineIdLimit) {
        QMutexLocker lock(&state->mutex);
        for (const std::uint32_t code : codes) {
            std::uint32_t key = 0;
            BuildRequest request;
            if (requestForCode(timelineId, code, key, request))
                queueLocked(*state, key, request);
        }
    }
    codes = TimelineBuilder::Operations();
}

void BuildTask::queueControllerChange(unsigned controllerId, unsigned controllerType, bool added)
{
    BuildQueueState* state = BuildQueueState::current();
    if (!state)
        return;
    const std::int32_t kind = added ? BuildRequest::AddController : BuildRequest::RemoveController;
    QMutexLocker lock(&state->mutex);
    for (Archive::ObjectIterator<Cuelist> cuelists; cuelists.next();)
        queueLocked(*state, buildKey(cuelists.id(), TimelineKey),
                    {kind, controllerId, controllerType & 0xFF});
    if (controllerType >= 1 && controllerType <= 3) {
        for (Archive::ObjectIterator<FrameArray> frameArrays; frameArrays.next();)
            queueLocked(*state, buildKey(frameArrays.id(), FrameArrayKey), {kind, controllerId, 0});
    }
}

bool BuildTask::enqueueRequest(std::uint32_t key, const BuildRequest& request)
{
    BuildQueueState* state = BuildQueueState::current();
    if (!state)
        return false;
    const auto [position, made] = state->buildQueue.try_emplace(key);
    BuildQueueEntry& entry = position->second;
    auto& requests = entry.requests;
    auto match = std::find(requests.begin(), requests.end(), request);
    const bool found = match != requests.end();
    if (found && entry.taken && match == requests.begin()) {
        entry.cancel->store(true);
        // An equal request already waiting behind the cancelled build goes as well, so that a
        // burst of equal requests during a build costs one more build, not one each.
        match = std::find(std::next(match), requests.end(), request);
    }
    if (match != requests.end())
        requests.erase(match);
    // Only a Build that met its equal takes the waiting distribution of its operands along.
    if (found && request.kind == BuildRequest::Build) {
        // The request being built (the first of a taken entry) stays where it is.
        auto it = requests.begin();
        if (entry.taken && it != requests.end())
            ++it;
        for (; it != requests.end(); ++it) {
            if (it->kind == BuildRequest::Distribute && it->primary == request.primary &&
                it->secondary == request.secondary) {
                requests.erase(it);
                break;
            }
        }
    }
    requests.push_back(request);
    state->updatePending();
    return made;
}

int BuildTask::pendingCount()
{
    BuildQueueState* state = BuildQueueState::current();
    return state ? state->pending.load() : 0;
}

QString BuildTask::frameArrayFolder()
{
    BuildQueueState* state = BuildQueueState::current();
    return state ? queueFolder(*state) : QString();
}

void BuildTask::setRequestHandler(std::uint32_t keyKind, RequestHandler handler)
{
    if (keyKind > FrameArrayKey)
        return;
    InstalledBuildHooks& hooks = buildHooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.handlers[keyKind] = std::move(handler);
    hooks.dropped[keyKind] = false;
}

void BuildTask::setControllerElementsSource(ControllerElementsSource source)
{
    InstalledBuildHooks& hooks = buildHooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.controllerElements = std::move(source);
}

boost::dynamic_bitset<> BuildTask::controllerElements(std::uint32_t controllerId)
{
    ControllerElementsSource source;
    {
        InstalledBuildHooks& hooks = buildHooks();
        std::lock_guard<std::mutex> lock(hooks.mutex);
        source = hooks.controllerElements;
    }
    return source ? source(controllerId) : boost::dynamic_bitset<>();
}

int BuildTask::currentWorker()
{
    return runningWorker;
}
