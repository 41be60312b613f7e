// The walkthrough executor and sequence on their own: starting, stepping in both navigation
// modes, completion and cancellation, replacing a running walkthrough, the deferred deletion of
// replaced steps and the prompt one of a step whose executor goes, the overlay's queries, a step
// that ends the walkthrough from its event watch, and a broken sequence in a release build. The
// keys through the application's notify are tested with the application object (tests/app).
#include "walkthrough_doubles.h"

#include "support/settings_sandbox.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using WalkthroughTest::Log;
using WalkthroughTest::ScriptedSequence;
using WalkthroughTest::ScriptedStep;

class WalkthroughExecutorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        useTemporarySettings();
        engine = new TovikAppEngine(nullptr, nullptr);
    }
    static void TearDownTestSuite()
    {
        delete engine;
        engine = nullptr;
        EngineServiceFactories::clearAll();
    }
    void TearDown() override { deleteLater(); }

    std::unique_ptr<ScriptedSequence> sequence(int mode, unsigned count)
    {
        return std::make_unique<ScriptedSequence>(*engine, mode, count, &log);
    }
    static void deleteLater()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ScriptedSequence* running() const
    {
        return static_cast<ScriptedSequence*>(executor.sequence());
    }

    static TovikAppEngine* engine;
    Log log;
    WalkthroughExecutor executor;
};

TovikAppEngine* WalkthroughExecutorTest::engine = nullptr;

constexpr int actionDriven = WalkthroughSequence::ActionDriven;
constexpr int tour = WalkthroughSequence::Tour;

TEST_F(WalkthroughExecutorTest, WalkthroughStartPreparesOnceAndShowsTheFirstStep)
{
    QSignalSpy changes(&executor, &WalkthroughExecutor::stepChanged);
    executor.start(sequence(actionDriven, 3));
    ASSERT_TRUE(executor.isRunning());
    EXPECT_EQ(log, (Log{"prepare", "create 0"}));
    EXPECT_EQ(running()->stepIndex(), 0u);
    EXPECT_EQ(executor.text(), QStringLiteral("Step 0"));
    EXPECT_EQ(executor.detail(), QStringLiteral("Detail 0"));
    EXPECT_EQ(executor.tipAnchor(), 0x0102);
    EXPECT_EQ(executor.targetAnchor(), 0x0100);
    // Once relayed from the sequence's first step, once by the start itself.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(WalkthroughExecutorTest, WalkthroughStartOfNullLeavesTheExecutorIdle)
{
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    executor.start(nullptr);
    EXPECT_FALSE(executor.isRunning());
    EXPECT_EQ(executor.currentStep(), nullptr);
    EXPECT_EQ(executor.text(), QString());
    EXPECT_EQ(executor.detail(), QString());
    EXPECT_EQ(executor.tipAnchor(), 0);
    EXPECT_EQ(executor.targetAnchor(), 0);
    EXPECT_TRUE(executor.highlightRect().isNull());
    executor.finish();
    executor.next();
    executor.back();
    QEvent event(QEvent::User);
    EXPECT_FALSE(executor.filterEvent(&executor, &event));
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(WalkthroughExecutorTest, WalkthroughActionDrivenAdvancesOnlyOnCompletion)
{
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    executor.start(sequence(actionDriven, 2));
    executor.next();
    executor.back();
    EXPECT_EQ(running()->stepIndex(), 0u);
    running()->step()->complete();
    EXPECT_EQ(running()->stepIndex(), 1u);
    EXPECT_EQ(executor.text(), QStringLiteral("Step 1"));
    running()->step()->complete();
    EXPECT_FALSE(executor.isRunning());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(log, (Log{"prepare", "create 0", "create 1", "completed", "destroyed"}));
}

TEST_F(WalkthroughExecutorTest, WalkthroughTourStepsBackAndForthNotBelowTheFirst)
{
    executor.start(sequence(tour, 3));
    executor.back();
    EXPECT_EQ(running()->stepIndex(), 0u);
    executor.next();
    executor.next();
    EXPECT_EQ(running()->stepIndex(), 2u);
    executor.back();
    EXPECT_EQ(running()->stepIndex(), 1u);
    // Going back makes the step again.
    EXPECT_EQ(log, (Log{"prepare", "create 0", "create 1", "create 2", "create 1"}));
}

TEST_F(WalkthroughExecutorTest, WalkthroughNextOnTheLastTourStepCompletesThenFinishes)
{
    executor.start(sequence(tour, 2));
    QObject::connect(&executor, &WalkthroughExecutor::finished, [this] {
        // The sequence still lives while finished is announced.
        log.push_back(executor.sequence() ? "finished, running" : "finished, idle");
    });
    executor.next();
    executor.next();
    EXPECT_EQ(log, (Log{"prepare", "create 0", "create 1", "completed", "finished, running",
                        "destroyed"}));
    EXPECT_FALSE(executor.isRunning());
}

TEST_F(WalkthroughExecutorTest, WalkthroughCancelledStepFinishes)
{
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    executor.start(sequence(actionDriven, 3));
    running()->step()->cancel();
    EXPECT_EQ(log, (Log{"prepare", "create 0", "cancelled", "destroyed"}));
    EXPECT_FALSE(executor.isRunning());
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(WalkthroughExecutorTest, WalkthroughStartWhileRunningReplacesWithoutFinished)
{
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    executor.start(sequence(tour, 3));
    const QPointer<WalkthroughSequence> first = executor.sequence();
    const QPointer<WalkthroughStep> firstStep = executor.currentStep();
    executor.start(sequence(actionDriven, 2));
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(running()->navigationMode(), actionDriven);
    // The replaced sequence's step goes with the event loop, not at once.
    EXPECT_FALSE(firstStep.isNull());
    deleteLater();
    EXPECT_TRUE(firstStep.isNull());
    // Finishing now ends the new sequence, once.
    executor.finish();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(WalkthroughExecutorTest, WalkthroughReplacedStepsAreDeletedLater)
{
    executor.start(sequence(actionDriven, 3));
    const QPointer<ScriptedStep> first = running()->step();
    first->complete();
    EXPECT_NE(running()->step(), first.data());
    ASSERT_FALSE(first.isNull());
    // A second report of the replaced step has no effect.
    first->complete();
    EXPECT_EQ(running()->stepIndex(), 1u);
    deleteLater();
    EXPECT_TRUE(first.isNull());
    const QPointer<ScriptedStep> second = running()->step();
    executor.finish();
    EXPECT_FALSE(second.isNull());
    deleteLater();
    EXPECT_TRUE(second.isNull());
}

TEST_F(WalkthroughExecutorTest, WalkthroughExecutorGoingWhileRunningTakesTheStepAlong)
{
    auto ending = std::make_unique<WalkthroughExecutor>();
    ending->start(sequence(tour, 3));
    const QPointer<WalkthroughStep> step = ending->currentStep();
    ASSERT_FALSE(step.isNull());
    ending.reset();
    // No turn of the event loop is needed: at the application's end none may come.
    EXPECT_TRUE(step.isNull());
    EXPECT_EQ(log.back(), "destroyed");
}

TEST_F(WalkthroughExecutorTest, WalkthroughHighlightRectFallsBackToTheTarget)
{
    struct Case
    {
        const char* name;
        bool target;
        QRect stepRect;
        bool deleteTarget;
        QRect expected;
    };
    const Case cases[] = {
        {"step rectangle", true, QRect(5, 6, 7, 8), false, QRect(5, 6, 7, 8)},
        {"whole target", true, QRect(), false, QRect(0, 0, 40, 20)},
        {"target gone", true, QRect(), true, QRect()},
        {"no target", false, QRect(), false, QRect()},
        {"rectangle without target", false, QRect(1, 1, 2, 2), false, QRect(1, 1, 2, 2)},
    };
    for (const Case& c : cases) {
        auto widget = std::make_unique<QWidget>();
        widget->resize(40, 20);
        auto made = sequence(actionDriven, 1);
        if (c.target)
            made->target = widget.get();
        made->rect = c.stepRect;
        executor.start(std::move(made));
        EXPECT_EQ(executor.target(), c.target ? widget.get() : nullptr) << c.name;
        if (c.deleteTarget)
            widget.reset();
        EXPECT_EQ(executor.highlightRect(), c.expected) << c.name;
        executor.finish();
    }
}

TEST_F(WalkthroughExecutorTest, WalkthroughStepMayConsumeOrEndFromItsEventWatch)
{
    auto made = sequence(actionDriven, 2);
    made->onEvent = [](ScriptedStep& step, QObject*, QEvent* event) {
        if (event->type() == QEvent::Type(QEvent::User + 1))
            return true;
        if (event->type() == QEvent::Type(QEvent::User + 2))
            step.cancel();
        return false;
    };
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    executor.start(std::move(made));
    QEvent consumed(QEvent::Type(QEvent::User + 1));
    EXPECT_TRUE(executor.filterEvent(&executor, &consumed));
    QEvent ending(QEvent::Type(QEvent::User + 2));
    EXPECT_FALSE(executor.filterEvent(&executor, &ending));
    EXPECT_FALSE(executor.isRunning());
    EXPECT_EQ(finished.count(), 1);
}

// What a release build prints when a sequence breaks, instead of stopping the program.
QStringList brokenSequenceWarnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        brokenSequenceWarnings << message;
}

TEST_F(WalkthroughExecutorTest, WalkthroughBrokenSequenceFinishesInARelease)
{
#ifndef QT_NO_DEBUG
    GTEST_SKIP() << "a debug build stops at the assertion";
#else
    struct Case
    {
        const char* name;
        unsigned count;
        std::set<unsigned> nullSteps;
        bool advance;
        const char* check;
    };
    const Case cases[] = {
        {"no steps at all", 0, {}, false, "stepIndex < stepCount"},
        {"first step missing", 2, {0}, false, "currentStep"},
        {"later step missing", 2, {1}, true, "currentStep"},
    };
    for (const Case& c : cases) {
        brokenSequenceWarnings.clear();
        auto made = sequence(actionDriven, c.count);
        made->nullSteps = c.nullSteps;
        QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
        const QtMessageHandler previous = qInstallMessageHandler(&recordWarning);
        executor.start(std::move(made));
        if (c.advance && executor.isRunning())
            running()->step()->complete();
        qInstallMessageHandler(previous);
        EXPECT_FALSE(executor.isRunning()) << c.name;
        EXPECT_EQ(finished.count(), 1) << c.name;
        ASSERT_EQ(brokenSequenceWarnings.size(), 1) << c.name;
        const QString warning = brokenSequenceWarnings.front();
        EXPECT_TRUE(warning.startsWith(QStringLiteral("Error %1 at line ").arg(c.check)))
            << c.name << ": " << warning.toStdString();
        EXPECT_TRUE(warning.endsWith(
            QStringLiteral(" in file appengine/walkthrough/walkthrough_sequence.cpp")))
            << c.name << ": " << warning.toStdString();
    }
#endif
}

} // namespace
