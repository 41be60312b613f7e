// Progress handler (folding of nested stages, hold-back on a stepped clock, texts, cancel
// flag, runProgressSteps), the scope-lock counter and the connection holder.
#include "zelkor_core/progress_handler.h"
#include "zelkor_core/progress_stage.h"
#include "zelkor_core/scope_lockable.h"
#include "zelkor_core/scoped_connection.h"

#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Recorder
{
    std::vector<std::pair<qint64, qint64>> values;
    std::vector<std::pair<QString, QString>> texts;

    static void onProgress(qint64 value, qint64 maximum, void* self)
    {
        static_cast<Recorder*>(self)->values.emplace_back(value, maximum);
    }
    static void onText(const QString& text, const QString& detail, void* self)
    {
        static_cast<Recorder*>(self)->texts.emplace_back(text, detail);
    }
};

using Value = std::pair<qint64, qint64>;

class Progress : public ::testing::Test
{
protected:
    Progress() : handler(&Recorder::onProgress, &Recorder::onText, &recorder)
    {
        handler.setClock([this] { return now; });
    }
    void step(int ms) { now += std::chrono::milliseconds(ms); }
    Value last() const { return recorder.values.empty() ? Value(-1, -1) : recorder.values.back(); }

    ProgressHandler::TimePoint now{std::chrono::hours(1)};
    Recorder recorder;
    ProgressHandler handler;
};

} // namespace

TEST_F(Progress, NestedStagesFoldIntoOneValue)
{
    handler.beginStage(4, 0);
    handler.setValue(1);
    handler.beginStage(10, 0);
    handler.setValue(5);
    EXPECT_EQ(last(), Value(15, 40));
    handler.endStage();
    EXPECT_EQ(last(), Value(20, 40)); // the inner stage fills outer step 1
    handler.endStage();
    EXPECT_EQ(last(), Value(4, 4));
    EXPECT_EQ(handler.stageCount(), 0);
}

TEST_F(Progress, WeightedStageScalesTheInnerStage)
{
    const qint64 weights[] = {1, 2, 1};
    handler.beginStageWithRecord({weights, 3}, 0);
    handler.setValue(1);
    handler.beginStage(10, 0);
    handler.setValue(5);
    EXPECT_EQ(last(), Value(20, 40));
    handler.endStage();
    EXPECT_EQ(last(), Value(30, 40)); // offset 1 + weight 2 of 4, times 10
    handler.setValue(2);
    EXPECT_EQ(last(), Value(3, 4));
}

TEST_F(Progress, RecordWithoutWeightsHasNoSteps)
{
    handler.beginStageWithRecord({nullptr, 3}, 0);
    handler.setValue(1); // no step 1 to move to
    handler.endStage();
    EXPECT_EQ(recorder.values, (std::vector<Value>{{0, 0}, {0, 0}}));
}

TEST_F(Progress, ThreeLevelsWithWeights)
{
    const qint64 outer[] = {1, 3};
    const qint64 middle[] = {1, 1};
    handler.beginStageWithRecord({outer, 2}, 0);
    handler.setValue(1);
    handler.beginStageWithRecord({middle, 2}, 0);
    handler.setValue(1);
    handler.beginStage(2, 0);
    handler.setValue(1);
    EXPECT_EQ(last(), Value(13, 16));
}

TEST_F(Progress, NothingIsReportedWithinTheHoldBack)
{
    handler.beginStage(5, 1000);
    handler.setText(QStringLiteral("Opening"));
    handler.advance(2);
    step(999);
    handler.setDetail(QStringLiteral("step"));
    handler.advance(1);
    handler.endStage();
    EXPECT_TRUE(recorder.values.empty());
    EXPECT_TRUE(recorder.texts.empty());
}

TEST_F(Progress, HeldBackTextsFollowTheFirstReport)
{
    handler.beginStage(5, 1000);
    EXPECT_TRUE(handler.isHoldingBack());
    handler.setText(QStringLiteral("Saving"));
    handler.advance(1);
    step(1000);
    EXPECT_FALSE(handler.isHoldingBack());
    handler.advance(1);
    EXPECT_EQ(recorder.values, (std::vector<Value>{{2, 5}}));
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0].first, QStringLiteral("Saving"));
    handler.endStage();
    EXPECT_EQ(last(), Value(5, 5));
    // The pending mark stays: every later report sends the texts again.
    EXPECT_EQ(recorder.texts.size(), 2u);
}

TEST_F(Progress, NestedHoldBackIsIgnoredAndRestartWorksOnOneStage)
{
    handler.beginStage(2, 0);
    handler.beginStage(3, 5000);
    handler.setValue(1);
    EXPECT_EQ(last(), Value(1, 6));
    handler.restartHoldBack(1000); // two stages open: ignored
    handler.setValue(2);
    EXPECT_EQ(last(), Value(2, 6));
    handler.endStage();
    EXPECT_EQ(last(), Value(3, 6));
    const size_t reports = recorder.values.size();
    handler.restartHoldBack(1000);
    handler.setValue(1);
    EXPECT_EQ(recorder.values.size(), reports); // held back again
    step(1000);
    handler.endStage();
    EXPECT_EQ(last(), Value(2, 2));
}

TEST_F(Progress, SetValueAndAdvanceBounds)
{
    handler.beginStage(3, 0);
    const size_t opened = recorder.values.size();
    handler.setValue(0);
    handler.setValue(3);
    handler.advance(0);
    EXPECT_EQ(recorder.values.size(), opened);
    handler.advance(10);
    EXPECT_EQ(last(), Value(2, 3));
    handler.advance(1); // already on the last step: no report
    EXPECT_EQ(recorder.values.size(), opened + 1);
}

TEST_F(Progress, SilentStageReportsBusy)
{
    handler.beginSilentStage(0);
    EXPECT_EQ(last(), Value(0, 0));
    handler.advance(7);
    EXPECT_EQ(last(), Value(7, 0));
    handler.beginStage(4, 0); // deepens the silent stage
    handler.beginSilentStage(0);
    EXPECT_EQ(handler.stageCount(), 1);
    handler.endStage();
    handler.endStage();
    EXPECT_EQ(handler.stageCount(), 1);
    handler.endStage();
    EXPECT_EQ(handler.stageCount(), 0);
    EXPECT_EQ(last(), Value(7, 7));
}

TEST_F(Progress, EndpointsOfNestedStagesAreNotReported)
{
    handler.beginStage(2, 0);
    handler.setValue(1);
    handler.beginStage(1, 0);
    const size_t before = recorder.values.size();
    handler.endStage(); // (2, 2) with two stages open
    EXPECT_EQ(recorder.values.size(), before);
}

TEST(ProgressHandlerLifetime, DestroyedWithOpenStagesReportsCompletion)
{
    Recorder recorder;
    {
        ProgressHandler handler(&Recorder::onProgress, nullptr, &recorder);
        handler.beginStage(3, 60000);
        handler.beginStage(2, 0);
    }
    EXPECT_EQ(recorder.values, (std::vector<Value>{{1, 1}}));
    recorder.values.clear();
    {
        ProgressHandler handler(&Recorder::onProgress, nullptr, &recorder);
        handler.beginStage(3, 60000);
        handler.endStage();
    }
    EXPECT_TRUE(recorder.values.empty());
}

TEST(ProgressHandlerLifetime, MovedHandlerReportsOnce)
{
    Recorder recorder;
    {
        ProgressHandler first(&Recorder::onProgress, nullptr, &recorder);
        first.beginStage(3, 60000);
        ProgressHandler second(std::move(first));
        EXPECT_EQ(second.stageCount(), 1);
    }
    EXPECT_EQ(recorder.values, (std::vector<Value>{{1, 1}}));
}

TEST(ProgressHandlerLifetime, WithoutProgressCallbackStagesDoNothing)
{
    Recorder recorder;
    ProgressHandler handler(nullptr, &Recorder::onText, &recorder);
    handler.beginStage(3, 0);
    EXPECT_EQ(handler.stageCount(), 0);
    handler.setText(QStringLiteral("t"));
    EXPECT_EQ(recorder.texts.size(), 1u);
    handler.setTextSuppressed(true);
    handler.setDetail(QStringLiteral("d"));
    EXPECT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(handler.detail(), QStringLiteral("d"));
}

TEST(ProgressCancel, SharedFlag)
{
    ProgressHandler handler;
    EXPECT_FALSE(handler.isCancelled());
    auto flag = std::make_shared<std::atomic<bool>>(false);
    handler.setCancelFlag(flag);
    std::thread canceller([&handler] { handler.cancel(); });
    canceller.join();
    EXPECT_TRUE(flag->load());
    EXPECT_TRUE(handler.isCancelled());
    handler.resetCancel();
    EXPECT_FALSE(flag->load());
    flag->store(true);
    EXPECT_TRUE(handler.isCancelled());
    handler.setCancelFlag(nullptr);
    handler.cancel();
    EXPECT_FALSE(handler.isCancelled());
}

TEST(ProgressSteps, ThrowingStepClosesTheStage)
{
    Recorder recorder;
    ProgressHandler handler(&Recorder::onProgress, nullptr, &recorder);
    std::vector<int> ran;
    const std::vector<std::function<void()>> steps{[&] { ran.push_back(1); },
                                                   [&] { throw std::runtime_error("step failed"); },
                                                   [&] { ran.push_back(3); }};
    EXPECT_THROW(runProgressSteps(&handler, steps), std::runtime_error);
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(handler.stageCount(), 0);
    EXPECT_EQ(recorder.values.back(), Value(3, 3));

    EXPECT_THROW(runProgressSteps(&handler, {std::function<void()>()}), std::bad_function_call);
    EXPECT_EQ(handler.stageCount(), 0);
}

TEST(ProgressSteps, StepsAdvanceOneByOne)
{
    Recorder recorder;
    ProgressHandler handler(&Recorder::onProgress, nullptr, &recorder);
    int count = 0;
    const std::function<void()> step = [&count] { ++count; };
    runProgressSteps(&handler, {step, step, step});
    EXPECT_EQ(count, 3);
    EXPECT_EQ(recorder.values, (std::vector<Value>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

    recorder.values.clear();
    runProgressSteps(&handler, {});
    EXPECT_EQ(recorder.values, (std::vector<Value>{{0, 0}, {0, 0}}));
    runProgressSteps(nullptr, {step});
    EXPECT_EQ(count, 4);
}

TEST(ProgressStageGuard, EndsOnceOnEveryPath)
{
    Recorder recorder;
    ProgressHandler handler(&Recorder::onProgress, nullptr, &recorder);
    handler.beginStage(2, 0);
    {
        handler.beginStage(2, 0);
        ProgressStage guard(&handler);
        guard.end();
        EXPECT_EQ(handler.stageCount(), 1);
    }
    EXPECT_EQ(handler.stageCount(), 1);
    {
        ProgressStage guard(nullptr);
    }
    EXPECT_EQ(handler.stageCount(), 1);
}

namespace {

class CountingLockable : public ScopeLockable
{
public:
    int first = 0;
    int last = 0;

protected:
    void onFirstLock() override { ++first; }
    void onLastUnlock() override { ++last; }
};

} // namespace

TEST(ScopeLockableTest, FirstLockAndLastUnlockOnly)
{
    CountingLockable lockable;
    lockable.unlockScope();
    EXPECT_EQ(lockable.last, 0);
    lockable.lockScope();
    lockable.lockScope();
    EXPECT_EQ(lockable.first, 1);
    EXPECT_EQ(lockable.lockCount(), 2u);
    lockable.unlockScope();
    EXPECT_EQ(lockable.last, 0);
    EXPECT_TRUE(lockable.isScopeLocked());
    lockable.unlockScope();
    EXPECT_EQ(lockable.last, 1);
    EXPECT_FALSE(lockable.isScopeLocked());
    lockable.unlockScope();
    EXPECT_EQ(lockable.last, 1);
}

TEST(ScopedConnectionTest, AssignmentDisconnectsTheHeldConnection)
{
    QObject sender;
    int first = 0;
    int second = 0;
    ScopedConnection holder =
        QObject::connect(&sender, &QObject::objectNameChanged, [&first] { ++first; });
    sender.setObjectName(QStringLiteral("a"));
    holder = QObject::connect(&sender, &QObject::objectNameChanged, [&second] { ++second; });
    sender.setObjectName(QStringLiteral("b"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    ScopedConnection moved(std::move(holder));
    EXPECT_FALSE(holder.isConnected());
    moved = std::move(moved);
    EXPECT_TRUE(moved.isConnected());
    sender.setObjectName(QStringLiteral("c"));
    EXPECT_EQ(second, 2);

    QMetaObject::Connection released = moved.release();
    EXPECT_FALSE(moved.isConnected());
    moved = QObject::connect(&sender, &QObject::destroyed, [] {});
    sender.setObjectName(QStringLiteral("d"));
    EXPECT_EQ(second, 3); // released, so not disconnected by the assignment
    QObject::disconnect(released);
    moved = ScopedConnection();
}

TEST(ScopedConnectionTest, DestructionLeavesTheConnection)
{
    QObject sender;
    int calls = 0;
    {
        ScopedConnection holder =
            QObject::connect(&sender, &QObject::objectNameChanged, [&calls] { ++calls; });
    }
    sender.setObjectName(QStringLiteral("x"));
    EXPECT_EQ(calls, 1);
}
