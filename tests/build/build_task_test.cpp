#include "build/build_task.h"

#include "build/frame_array_file_table.h"
#include "build/mapped_file.h"
#include "build/mapped_file_ref.h"

#include "build_queue_support.h"
#include "frame_file_support.h"

#include "components/lx_engine/playback/frame_array_reader.h"
#include "programming/presets/particle_icons.h"

#include "model/programming/cuelist.h"

#include "zelkor_core/progress_handler.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<std::string>& capturedWarnings()
{
    static std::vector<std::string> warnings;
    return warnings;
}

std::mutex& capturedWarningsMutex()
{
    static std::mutex mutex;
    return mutex;
}

void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtWarningMsg)
        return;
    std::lock_guard<std::mutex> lock(capturedWarningsMutex());
    capturedWarnings().push_back(text.toStdString());
}

bool warned(const std::string& text)
{
    std::lock_guard<std::mutex> lock(capturedWarningsMutex());
    for (const std::string& warning : capturedWarnings()) {
        if (warning == text)
            return true;
    }
    return false;
}

bool operator==(const BuildCall& call, const BuildCall& other)
{
    return call.keyKind == other.keyKind && call.id == other.id && call.request == other.request;
}

std::vector<BuildRequest> requestsOf(const std::vector<BuildCall>& calls)
{
    std::vector<BuildRequest> requests;
    for (const BuildCall& call : calls)
        requests.push_back(call.request);
    return requests;
}

void recordProgress(qint64 value, qint64 maximum, void* reports)
{
    static_cast<std::vector<std::pair<qint64, qint64>>*>(reports)->push_back({value, maximum});
}

using BuildTaskTest = BuildQueueTest;

TEST(BuildTaskWorkersTest, OneCoreIsLeftFreeFromThreeOn)
{
    const std::pair<int, int> cases[] = {{-1, 1}, {0, 1}, {1, 1}, {2, 1},
                                         {3, 2},  {4, 3}, {8, 7}, {16, 15}};
    for (const auto& [cores, workers] : cases)
        EXPECT_EQ(BuildTask::workerCount(cores), workers) << cores << " cores";
}

TEST_F(BuildTaskTest, BeforeThePoolStartsQueueingAndWaitingAreIgnored)
{
    ASSERT_FALSE(BuildTask::isStarted());
    TimelineBuilder::Operations codes;
    codes.addTimePoint(100);
    BuildTask::queueControllerRebuild(3, codes);
    EXPECT_TRUE(codes.empty());
    std::map<unsigned, TimelineBuilder::Operations> changes{{4, {}}};
    changes[4].addTimePoint(200);
    BuildTask::queueRebuilds(changes);
    EXPECT_TRUE(changes[4].empty());
    BuildTask::queueControllerChange(1, 2, true);
    EXPECT_EQ(BuildTask::pendingCount(), 0);
    EXPECT_TRUE(BuildTask::frameArrayFolder().isEmpty());
    BuildTask::waitForBuilds();
    ProgressHandler progress;
    BuildTask::waitForBuildsWithProgress(progress);
    BuildTask::suspendQueue(true, &progress);
    BuildTask::purgeAndResume();
    BuildTask::stopPool();
    EXPECT_TRUE(recorder.events().empty());
}

TEST_F(BuildTaskTest, StartPoolNeedsAnAbsoluteFolderAndMakesItsFrameArrayFolder)
{
    EXPECT_FALSE(BuildTask::startPool(QString(), 1));
    EXPECT_FALSE(BuildTask::startPool(QStringLiteral("relative/project"), 1));
    EXPECT_FALSE(BuildTask::isStarted());
    PresetTemplates::ParticleIcons::install({});
    startOneWorker();
    EXPECT_TRUE(BuildTask::isStarted());
    // The templates' particle icons are painted by the build's simulation from now on.
    EXPECT_TRUE(PresetTemplates::ParticleIcons::isInstalled());
    EXPECT_EQ(BuildTask::frameArrayFolder(), project.path() + "/framearrays/");
    EXPECT_TRUE(QFileInfo(project.path() + "/framearrays").isDir());
    // A later call moves the queue to another project and keeps its pool.
    QTemporaryDir other;
    ASSERT_TRUE(BuildTask::startPool(other.path()));
    EXPECT_EQ(BuildTask::frameArrayFolder(), other.path() + "/framearrays/");
    EXPECT_TRUE(QFileInfo(other.path() + "/framearrays").isDir());
    EXPECT_EQ(BuildQueueState::current()->pool.load()->maxThreadCount(), 1);
    BuildTask::stopPool();
    EXPECT_FALSE(BuildTask::isStarted());
    EXPECT_TRUE(BuildTask::frameArrayFolder().isEmpty());
}

TEST_F(BuildTaskTest, ChangeCodesBecomeRequestsUnderTheirKeys)
{
    startOneWorker();
    holdWorker();
    const unsigned timeline = 7;
    TimelineBuilder::Operations codes;
    for (const std::uint32_t code :
         {0u << 28 | 5, 1u << 28 | 6, 2u << 28 | 1230, 3u << 28 | 9u << 16 | 4, 4u << 28 | 77,
          5u << 28 | 2000, 6u << 28 | 9u << 16 | 5, 3u << 28 | 0xFFFu << 16 | 0xFFFF, 0x70000000u,
          7u << 28 | 1, 0xFFFFFFFFu})
        codes.addCode(code);
    BuildTask::queueControllerRebuild(timeline, codes);
    EXPECT_TRUE(codes.empty());
    const QueuedRequests expected = {
        {0x51, {{BuildRequest::SetAside, 0, 0}}},
        {0x61, {{BuildRequest::Restore, 0, 0}}},
        {0x70, {{BuildRequest::Build, 1230, 0}, {BuildRequest::Distribute, 2000, 0}}},
        {0x72, {{BuildRequest::Build, 77, 0}}},
        {0x91, {{BuildRequest::Build, timeline, 4}, {BuildRequest::Distribute, timeline, 5}}},
        {0xFFF1, {{BuildRequest::Build, timeline, 0xFFFF}}},
    };
    EXPECT_EQ(queued(), expected);
    EXPECT_EQ(BuildTask::pendingCount(), 7);

    // Timelines from 500 on queue nothing; their sets are emptied all the same.
    TimelineBuilder::Operations beyond;
    beyond.addTimePoint(10);
    BuildTask::queueControllerRebuild(500, beyond);
    EXPECT_TRUE(beyond.empty());
    queue(498, {timePoint(10)});
    EXPECT_EQ(queued().count(498u << 4), 1u);
    EXPECT_EQ(queued().count(500u << 4), 0u);

    gate.open();
    BuildTask::waitForBuilds();
    EXPECT_EQ(BuildTask::pendingCount(), 0);
    // The key of kind 2 went without a build; SetAside and Restore are the queue's own.
    for (const BuildCall& call : callsMade()) {
        EXPECT_NE(call.keyKind, BuildTask::UnbuiltKey);
        EXPECT_TRUE(call.request.kind != BuildRequest::SetAside &&
                    call.request.kind != BuildRequest::Restore);
    }
}

TEST_F(BuildTaskTest, EqualRequestsWaitingUnderAKeyAreQueuedOnce)
{
    startOneWorker();
    holdWorker();
    queue(3, {timePoint(40)});
    queue(3, {timePoint(40)});
    queue(3, {redistribution(50), timePoint(60)});
    // A Build without an equal request waiting leaves the distribution of its time in place.
    queue(3, {timePoint(50)});
    queue(3, {redistribution(60)});
    const QueuedRequests expected = {{0x30,
                                      {{BuildRequest::Build, 40, 0},
                                       {BuildRequest::Build, 60, 0},
                                       {BuildRequest::Distribute, 50, 0},
                                       {BuildRequest::Build, 50, 0},
                                       {BuildRequest::Distribute, 60, 0}}}};
    EXPECT_EQ(queued(), expected);
    gate.open();
    BuildTask::waitForBuilds();
    // Each Build is followed by its distribution, queued behind what waited meanwhile; the
    // follow-up of 60 meets the waiting distribution of 60, which moves behind it.
    const std::vector<BuildRequest> built = {
        {BuildRequest::Build, 0, 0},       {BuildRequest::Distribute, 0, 0},
        {BuildRequest::Build, 40, 0},      {BuildRequest::Build, 60, 0},
        {BuildRequest::Distribute, 50, 0}, {BuildRequest::Build, 50, 0},
        {BuildRequest::Distribute, 40, 0}, {BuildRequest::Distribute, 60, 0},
        {BuildRequest::Distribute, 50, 0}};
    std::vector<BuildRequest> made = requestsOf(callsMade());
    EXPECT_EQ(made, built);
}

TEST_F(BuildTaskTest, ABuildDropsAWaitingDistributionOnlyWhenItMeetsItsEqual)
{
    startOneWorker();
    holdWorker();
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> waiting;
        std::uint32_t offered;
        std::vector<BuildRequest> queued;
    };
    const Case cases[] = {
        {"no equal Build waits",
         {redistribution(20)},
         timePoint(20),
         {{BuildRequest::Distribute, 20, 0}, {BuildRequest::Build, 20, 0}}},
        {"an equal Build waits",
         {timePoint(20), redistribution(20)},
         timePoint(20),
         {{BuildRequest::Build, 20, 0}}},
        {"an equal Build waits beside another time's distribution",
         {timePoint(20), redistribution(30)},
         timePoint(20),
         {{BuildRequest::Distribute, 30, 0}, {BuildRequest::Build, 20, 0}}},
    };
    unsigned timeline = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::uint32_t code : c.waiting)
            queue(timeline, {code});
        queue(timeline, {c.offered});
        const QueuedRequests expected = {
            {BuildTask::buildKey(timeline, BuildTask::TimelineKey), c.queued}};
        EXPECT_EQ(queued(), expected);
        BuildQueueState* state = BuildQueueState::current();
        QMutexLocker lock(&state->mutex);
        state->buildQueue.erase(BuildTask::buildKey(timeline, BuildTask::TimelineKey));
        state->updatePending();
        state->semaphore.tryAcquire(1);
        ++timeline;
    }
}

TEST_F(BuildTaskTest, ABuildEqualToTheRunningOneCancelsItAndRunsAgain)
{
    startOneWorker();
    holdWorker();
    queue(heldTimeline, {redistribution(0)});
    queue(heldTimeline, {redistribution(10)});
    EXPECT_FALSE(heldEntryCancelled());
    queue(heldTimeline, {timePoint(0)});
    EXPECT_TRUE(heldEntryCancelled());
    const QueuedRequests expected = {{BuildTask::buildKey(heldTimeline, BuildTask::TimelineKey),
                                      {{BuildRequest::Build, 0, 0},
                                       {BuildRequest::Distribute, 10, 0},
                                       {BuildRequest::Build, 0, 0}}}};
    EXPECT_EQ(queued(true), expected);
    EXPECT_EQ(BuildTask::pendingCount(), 1);
    gate.open();
    BuildTask::waitForBuilds();
    const std::vector<BuildCall> made = callsMade();
    ASSERT_EQ(made.size(), 4u);
    // The cancelled build saw its flag and left no distribution behind.
    EXPECT_TRUE(made[0].cancelled);
    EXPECT_EQ(made[0].request, (BuildRequest{BuildRequest::Build, 0, 0}));
    EXPECT_EQ(made[1].request, (BuildRequest{BuildRequest::Distribute, 10, 0}));
    EXPECT_EQ(made[2].request, (BuildRequest{BuildRequest::Build, 0, 0}));
    EXPECT_FALSE(made[2].cancelled);
    EXPECT_EQ(made[3].request, (BuildRequest{BuildRequest::Distribute, 0, 0}));
    for (const BuildCall& call : made)
        EXPECT_EQ(call.priority, QThread::LowestPriority);
}

TEST_F(BuildTaskTest, ABurstOfRequestsEqualToTheRunningOneWaitsOnce)
{
    startOneWorker();
    holdWorker();
    for (int edit = 0; edit < 3; ++edit)
        queue(heldTimeline, {timePoint(0), redistribution(10)});
    EXPECT_TRUE(heldEntryCancelled());
    const QueuedRequests expected = {{BuildTask::buildKey(heldTimeline, BuildTask::TimelineKey),
                                      {{BuildRequest::Build, 0, 0},
                                       {BuildRequest::Build, 0, 0},
                                       {BuildRequest::Distribute, 10, 0}}}};
    EXPECT_EQ(queued(true), expected);
    gate.open();
    BuildTask::waitForBuilds();
    EXPECT_EQ(requestsOf(callsMade()),
              (std::vector<BuildRequest>{{BuildRequest::Build, 0, 0},
                                         {BuildRequest::Build, 0, 0},
                                         {BuildRequest::Distribute, 10, 0},
                                         {BuildRequest::Distribute, 0, 0}}));
}

TEST_F(BuildTaskTest, TheQueueAnnouncesBusyOnceAndIdleOnce)
{
    startOneWorker();
    holdWorker();
    queue(1, {timePoint(10), timePoint(20)});
    queue(2, {timePoint(10)});
    EXPECT_EQ(recorder.events(), std::vector<bool>{true});
    gate.open();
    BuildTask::waitForBuilds();
    EXPECT_TRUE(waitUntil([this] { return recorder.events().size() == 2; }));
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false}));
    EXPECT_EQ(callsMade().size(), 8u);
}

TEST_F(BuildTaskTest, AFailingBuildIsRemovedAndTheQueueGoesOn)
{
    startOneWorker();
    failing = true;
    queue(5, {timePoint(10), timePoint(20)});
    BuildTask::waitForBuilds();
    EXPECT_EQ(BuildTask::pendingCount(), 0);
    // No follow-up came out of the failed builds.
    EXPECT_EQ(requestsOf(callsMade()), (std::vector<BuildRequest>{{BuildRequest::Build, 10, 0},
                                                                  {BuildRequest::Build, 20, 0}}));
    failing = false;
    queue(5, {timePoint(30)});
    BuildTask::waitForBuilds();
    EXPECT_EQ(callsMade().size(), 4u);
}

TEST_F(BuildTaskTest, AWorkerWokenForNothingWarnsAndWaitsAgain)
{
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    startOneWorker();
    holdWorker();
    // Re-arming a queue whose only entry is taken wakes the worker once more than needed.
    BuildTask::purgeAndResume();
    gate.open();
    EXPECT_TRUE(waitUntil([] { return warned("BuildTask woken without anything in buildQueue"); }));
    queue(1, {timePoint(10)});
    BuildTask::waitForBuilds();
    qInstallMessageHandler(previous);
    EXPECT_EQ(callsMade().size(), 4u);
}

TEST_F(BuildTaskTest, SuspendingKeepsTheWaitingEntriesUntilTheQueueResumes)
{
    startOneWorker();
    holdWorker();
    queue(1, {timePoint(10)});
    queue(2, {timePoint(20)});
    std::vector<std::pair<qint64, qint64>> reports;
    ProgressHandler progress(recordProgress, nullptr, &reports);
    QTimer::singleShot(30, [this] { gate.open(); });
    BuildTask::suspendQueue(true, &progress);
    EXPECT_EQ(BuildTask::pendingCount(), 2);
    EXPECT_EQ(progress.stageCount(), 0);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().second, 1024);
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false}));
    // Only the running entry was built; the others wait without permits.
    QThread::msleep(50);
    EXPECT_EQ(callsMade().size(), 2u);
    BuildTask::purgeAndResume();
    // The resumed queue is announced before its worker can drain it.
    const std::vector<bool> resumed = recorder.events();
    ASSERT_GE(resumed.size(), 3u);
    EXPECT_EQ(std::vector<bool>(resumed.begin(), resumed.begin() + 3),
              (std::vector<bool>{true, false, true}));
    BuildTask::waitForBuilds();
    EXPECT_TRUE(waitUntil([this] { return recorder.events().size() == 4; }));
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(callsMade().size(), 6u);
}

TEST_F(BuildTaskTest, SuspendingWithoutKeepingDropsWhatWaitsAndCancelsWhatRuns)
{
    startOneWorker();
    holdWorker();
    queue(heldTimeline, {redistribution(30)});
    queue(1, {timePoint(10)});
    QTimer::singleShot(30, [this] { gate.open(); });
    BuildTask::suspendQueue(false, nullptr);
    EXPECT_EQ(BuildTask::pendingCount(), 0);
    const std::vector<BuildCall> made = callsMade();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].cancelled);
    EXPECT_TRUE(waitUntil([this] { return recorder.events().size() == 2; }));
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false}));
}

TEST_F(BuildTaskTest, DroppingASuspendedQueueAnnouncesItIdle)
{
    startOneWorker();
    holdWorker();
    queue(1, {timePoint(10)});
    QTimer::singleShot(30, [this] { gate.open(); });
    BuildTask::suspendQueue(true, nullptr);
    EXPECT_EQ(BuildTask::pendingCount(), 1);
    BuildTask::suspendQueue(false, nullptr);
    EXPECT_EQ(BuildTask::pendingCount(), 0);
    EXPECT_EQ(recorder.events(), (std::vector<bool>{true, false, false}));
    BuildTask::purgeAndResume();
    EXPECT_EQ(recorder.events().size(), 3u);
}

TEST_F(BuildTaskTest, PurgingKeepsOnlyTheFilesOfExistingFrameArrays)
{
    startOneWorker();
    const Archive::ObjectId live = addFrameArray();
    const Archive::ObjectId slotted = addFrameArray();
    edit([&] { Archive::editObject<FrameArray>(slotted)->renewSlot(3); });
    const QUuid liveUuid = frameArray(live)->identifier();
    const QUuid slottedUuid = frameArray(slotted)->identifier();
    const QUuid slotUuid = frameArray(slotted)->slotUuid(3);
    const QString folder = BuildTask::frameArrayFolder();
    const QByteArray content = frameHeader(MappedFile::magic, 1, 1) + frameBytes({1});
    const QStringList kept = {liveUuid.toString() + ".fa", slottedUuid.toString() + ".fa",
                              slotUuid.toString() + ".ffa"};
    const QStringList dropped = {liveUuid.toString() + ".dfa",
                                 QUuid::createUuid().toString() + ".dffa",
                                 QUuid::createUuid().toString() + ".ffa",
                                 QUuid::createUuid().toString() + ".fa",
                                 "." + liveUuid.toString() + ".fa.part",
                                 "notes.txt",
                                 liveUuid.toString() + ".ffa"};
    for (const QString& name : kept + dropped) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ASSERT_TRUE(QDir(folder).mkdir("nested"));
    BuildTask::purgeAndResume();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              expected);
    EXPECT_TRUE(QFileInfo(folder + "nested").isDir());
    // Nothing queued: nothing re-armed or announced.
    EXPECT_TRUE(recorder.events().empty());
}

TEST_F(BuildTaskTest, WaitsReturnWhenTheQueueDrainsOrTheStopFlagIsSet)
{
    startOneWorker();
    holdWorker();
    bool stop = true;
    BuildTask::waitForBuilds(&stop);
    EXPECT_EQ(BuildTask::pendingCount(), 1);
    stop = false;
    QTimer::singleShot(30, [&stop] { stop = true; });
    BuildTask::waitForBuilds(&stop);
    EXPECT_TRUE(stop);
    EXPECT_EQ(BuildTask::pendingCount(), 1);

    std::vector<std::pair<qint64, qint64>> reports;
    ProgressHandler cancelled(recordProgress, nullptr, &reports);
    cancelled.cancel();
    BuildTask::waitForBuildsWithProgress(cancelled);
    EXPECT_EQ(BuildTask::pendingCount(), 1);
    EXPECT_EQ(cancelled.stageCount(), 0);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), (std::pair<qint64, qint64>(0, 1)));

    reports.clear();
    ProgressHandler progress(recordProgress, nullptr, &reports);
    QTimer::singleShot(30, [this] { gate.open(); });
    BuildTask::waitForBuildsWithProgress(progress);
    EXPECT_EQ(BuildTask::pendingCount(), 0);
    EXPECT_EQ(progress.stageCount(), 0);
    EXPECT_EQ(reports.back(), (std::pair<qint64, qint64>(1, 1)));

    // The plain wait shows the wait cursor while it lasts.
    gate.close();
    queue(heldTimeline, {timePoint(10)});
    ASSERT_TRUE(gate.waitEntered(2));
    int shape = -1;
    QTimer::singleShot(10, [&shape] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shape = cursor ? int(cursor->shape()) : -2;
    });
    QTimer::singleShot(40, [this] { gate.open(); });
    BuildTask::waitForBuilds();
    EXPECT_EQ(BuildTask::pendingCount(), 0);
    EXPECT_EQ(shape, int(Qt::WaitCursor));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(BuildTaskTest, ControllerChangesQueueEveryCuelistAndPixelFrameArray)
{
    Archive::ObjectId cuelists[2] = {Archive::INVALID_OBJECT, Archive::INVALID_OBJECT};
    edit([&] {
        for (Archive::ObjectId& id : cuelists) {
            id = Archive::INVALID_OBJECT;
            Archive::addObject(15, id, Archive::ObjectPtr<Cuelist>::create());
        }
    });
    const Archive::ObjectId frames = addFrameArray();
    startOneWorker();
    holdWorker();
    BuildTask::queueControllerChange(6, 0x102, true);
    QueuedRequests expected;
    for (const Archive::ObjectId id : cuelists)
        expected[id << 4] = {{BuildRequest::AddController, 6, 2}};
    EXPECT_EQ(queued(), expected);
    BuildTask::queueControllerChange(6, 2, false);
    for (const Archive::ObjectId id : cuelists)
        expected[id << 4].push_back({BuildRequest::RemoveController, 6, 2});
    expected[frames << 4 | 1] = {{BuildRequest::RemoveController, 6, 0}};
    EXPECT_EQ(queued(), expected);
    gate.open();
    BuildTask::waitForBuilds();
    EXPECT_EQ(callsMade().size(), 2u + 5u);
}

TEST_F(BuildTaskTest, FrameArraysAreSetAsideAndRestoredByTheirCodes)
{
    startOneWorker();
    const QString folder = BuildTask::frameArrayFolder();
    const QUuid uuid = QUuid::createUuid();
    std::shared_ptr<MappedFileRef> handle;
    ASSERT_EQ(createFrameArrayFile(12, folder, uuid, 3, 1, handle), 1);
    handle->finishWrite();
    handle.reset();
    TimelineBuilder::Operations codes;
    codes.addCode(12);
    BuildTask::queueControllerRebuild(1, codes);
    BuildTask::waitForBuilds();
    EXPECT_TRUE(QFileInfo::exists(folder + uuid.toString() + ".dfa"));
    EXPECT_FALSE(QFileInfo::exists(folder + uuid.toString() + ".fa"));
    codes.addFrameArrayCreated(12);
    BuildTask::queueControllerRebuild(1, codes);
    BuildTask::waitForBuilds();
    EXPECT_TRUE(QFileInfo::exists(folder + uuid.toString() + ".fa"));
    EXPECT_TRUE(callsMade().empty());
}

TEST_F(BuildTaskTest, ThePoolOpensTheEnginesFrameArraysThroughTheTable)
{
    const Archive::ObjectId id = addFrameArray();
    EXPECT_EQ(FrameArrayReader::open(id, project.path() + "/framearrays/", -1), nullptr);
    startOneWorker();
    const QString folder = BuildTask::frameArrayFolder();
    FrameFolder::write(folder + frameArray(id)->identifier().toString() + ".fa",
                       frameHeader(MappedFile::magic, 2, 2) + frameBytes({1, 2, 3, 4}));
    const FrameArrayReader::Handle reader = FrameArrayReader::open(id, folder, -1);
    ASSERT_TRUE(reader);
    EXPECT_EQ(FrameArrayReader::valueAt(reader, 1, 0xFFFF), 4);
    // One mapping: the table's.
    const auto table = openFrameArray(id, folder, -1);
    EXPECT_EQ(table->bytes(), reader->bytes());
    EXPECT_EQ(table->file()->openCount(), 2);
    BuildTask::stopPool();
    EXPECT_EQ(FrameArrayReader::open(id, folder, -1), nullptr);
}

TEST_F(BuildTaskTest, QueueingACopyLeavesTheCallersSets)
{
    startOneWorker();
    std::map<unsigned, TimelineBuilder::Operations> changes;
    changes[2].addTimePoint(10);
    changes[3].addTimePoint(20);
    const std::map<unsigned, TimelineBuilder::Operations>& constant = changes;
    BuildTask::queueRebuilds(constant);
    EXPECT_EQ(changes[2].size(), 1u);
    BuildTask::waitForBuilds();
    EXPECT_EQ(callsMade().size(), 4u);
    BuildTask::queueRebuilds(changes);
    EXPECT_TRUE(changes[2].empty() && changes[3].empty());
}

TEST_F(BuildTaskTest, ControllerElementsComeFromTheInstalledSource)
{
    EXPECT_EQ(BuildTask::controllerElements(3).size(), 0u);
    BuildTask::setControllerElementsSource([](std::uint32_t controller) {
        boost::dynamic_bitset<> elements(2000);
        elements.set(controller * 10);
        return elements;
    });
    const boost::dynamic_bitset<> elements = BuildTask::controllerElements(3);
    EXPECT_EQ(elements.size(), 2000u);
    EXPECT_TRUE(elements.test(30));
    EXPECT_EQ(elements.count(), 1u);
    BuildTask::setControllerElementsSource({});
    EXPECT_EQ(BuildTask::controllerElements(3).size(), 0u);
}

} // namespace
