// The timeline build behind the real build queue: a queued time point is compiled on a worker,
// distributed by its follow-up, and controllers added and removed through the queue get and
// lose their copies.
#include "timeline_project_support.h"

#include "build/build_task.h"
#include "build/timeline_compilation.h"

#include "model/programming/timeline_el_type.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace timeline_build_queue_test {

constexpr Archive::ObjectId timelineId = 3;

class TimelineBuildQueueTest : public BuildTest::TimelineProjectTest
{
protected:
    void SetUp() override
    {
        TimelineProjectTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        TimelineBuilder::installTimelineBuild();
        ASSERT_TRUE(BuildTask::startPool(folder.path(), 1));
    }
    void TearDown() override
    {
        BuildTask::stopPool();
        BuildTask::setRequestHandler(BuildTask::TimelineKey, {});
        QCoreApplication::sendPostedEvents();
        TimelineProjectTest::TearDown();
    }

    // Turns the event loop until the queue has drained (at most 20 s).
    static bool drained()
    {
        for (int pass = 0; pass < 2000 && BuildTask::pendingCount() != 0; ++pass) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return BuildTask::pendingCount() == 0;
    }

    QTemporaryDir folder;
};

TEST_F(TimelineBuildQueueTest, AQueuedTimePointReachesTheCuelistAndEveryControllersCopy)
{
    const AddedFixture fixture = addFixture(addModel(2));
    addController(1, 0);
    addController(2, 9);
    controllerOutputs[9] = bitvector(64);
    controllerOutputs[9].set(fixture.elements[1]);
    addTimeline(timelineId, 5000, [&](Timeline& timeline) {
        TimelineEl el;
        el.setType(ColourPresetType);
        el.linkedRows.insert(FixOrGroupKey::fixture(fixture.id));
        addElement(timeline, el, 1000, 3000, 0, 400);
    });
    TimelineBuilder::Operations codes;
    codes.addTimePoint(3000);
    BuildTask::queueControllerRebuild(timelineId, codes);
    ASSERT_TRUE(drained());

    const Cue* compiledCue = cueNumbered(compiled(timelineId), 300);
    ASSERT_NE(compiledCue, nullptr);
    ASSERT_EQ(compiledCue->look.releaseMap.size(), 1u);
    EXPECT_EQ(compiledCue->look.releaseMap.begin()->first, 4094u);
    const Cue* unfiltered = cueNumbered(controllerCopy(0, timelineId), 300);
    ASSERT_NE(unfiltered, nullptr);
    EXPECT_TRUE(unfiltered->look.releaseMap.empty());
    const Cue* filtered = cueNumbered(controllerCopy(9, timelineId), 300);
    ASSERT_NE(filtered, nullptr);
    const std::vector<MaskRun> runs{{std::int32_t(fixture.elements[1]), bitvector(1, 1)}};
    EXPECT_EQ(filtered->look.releaseMap.at(4094).at(40), runs);

    BuildTask::queueControllerChange(9, 2, false);
    ASSERT_TRUE(drained());
    EXPECT_FALSE(controllerCopy(9, timelineId));
    BuildTask::queueControllerChange(9, 2, true);
    ASSERT_TRUE(drained());
    EXPECT_EQ(cueNumbers(controllerCopy(9, timelineId)), (std::vector<std::int32_t>{300}));
}

// A preset over a fixture that is gone beside one over a fixture that stands: the build compiles
// what it can and the queue goes on.
TEST_F(TimelineBuildQueueTest, APresetOverAMissingFixtureDoesNotBlockTheQueue)
{
    const AddedFixture fixture = addFixture(addModel(2));
    addTimeline(timelineId, 5000, [&](Timeline& timeline) {
        TimelineEl gone;
        gone.setType(ColourPresetType);
        gone.linkedRows.insert(FixOrGroupKey::fixture(1999));
        addElement(timeline, gone, 1000, 2000, 0, 0);
        TimelineEl standing;
        standing.setType(ColourPresetType);
        standing.linkedRows.insert(FixOrGroupKey::fixture(fixture.id));
        addElement(timeline, standing, 3000, 4000, 0, 0);
    });
    TimelineBuilder::Operations codes;
    for (const std::int32_t t : {1000, 2000, 3000, 4000})
        codes.addTimePoint(t);
    BuildTask::queueControllerRebuild(timelineId, codes);
    ASSERT_TRUE(drained());
    const auto cuelist = compiled(timelineId);
    ASSERT_TRUE(cuelist);
    EXPECT_NE(cueNumbered(cuelist, 300), nullptr) << "the preset on the fixture that exists";
}

// Without a build for timelines the queue still drains, and says once in the log that it drops
// what it cannot build, until a build is installed again.
TEST_F(TimelineBuildQueueTest, ARequestWithoutABuildIsLoggedOnceAndDropped)
{
    addTimeline(timelineId, 5000, [](Timeline&) {});
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (text.contains(QStringLiteral("no build is installed")))
                logged.append(text);
        });
    BuildTask::setRequestHandler(BuildTask::TimelineKey, {});
    for (const std::int32_t t : {1000, 2000}) {
        TimelineBuilder::Operations codes;
        codes.addTimePoint(t);
        BuildTask::queueControllerRebuild(timelineId, codes);
        ASSERT_TRUE(drained());
    }
    TimelineBuilder::installTimelineBuild();
    BuildTask::setRequestHandler(BuildTask::TimelineKey, {});
    TimelineBuilder::Operations codes;
    codes.addTimePoint(3000);
    BuildTask::queueControllerRebuild(timelineId, codes);
    ASSERT_TRUE(drained());
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged.size(), 2) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.first().contains(QStringLiteral("timelines")));
    const auto cuelist = compiled(timelineId);
    EXPECT_TRUE(!cuelist || cuelist->cues().empty());
}

} // namespace timeline_build_queue_test
