// The application object's notify per delivered event while a walkthrough runs: every event is
// offered to the walkthrough executor and its current step before it reaches its receiver, so
// this path must stay free of allocations. A launched application (with the services the
// program installs, launched anew for each run) runs a one-step walkthrough of the add-button
// step; a key press that the walkthrough lets through and a plain event are sent to a widget,
// with the walkthrough running (argument 1) and idle (0) for comparison. Offscreen, in a
// temporary home, with the network confined to loopback.
#include "app/program_services.h"
#include "app/tovik_app.h"

#include "tests/support/temporary_home.h"

#include "widgets/tovik_gui.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/show_painter_widget.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_sequence.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One action-driven step pointing at the add button; it completes only when the painter panel
// shows, which the benchmark never does.
class AddButtonSequence : public WalkthroughSequence
{
public:
    explicit AddButtonSequence(TovikAppEngine& engine)
        : WalkthroughSequence(engine, ActionDriven, 1)
    {
    }
    QString title() const override { return QStringLiteral("Benchmark"); }
    std::unique_ptr<WalkthroughStep> createStep(unsigned) override
    {
        return std::make_unique<ShowPainterWidget>(engine());
    }
};

// The launched application, made per benchmark run.
struct LaunchedApplication
{
    LaunchedApplication()
    {
        useTemporaryHome(home.path());
        qputenv("TESSARO_NETWORK_SCOPE", "loopback");
        services = std::make_unique<ProgramServices>();
        app = std::make_unique<TovikApp>(argc, argv);
        QElapsedTimer timer;
        timer.start();
        while (!app->mainWindow() || !app->mainWindow()->isVisible()) {
            if (app->launchFailed() || timer.elapsed() > 60000)
                return;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        launched = true;
    }

    QTemporaryDir home;
    int argc = 1;
    char name[8] = "tessaro";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<ProgramServices> services;
    std::unique_ptr<TovikApp> app;
    bool launched = false;
};

void runNotify(benchmark::State& state, QEvent& event)
{
    LaunchedApplication launched;
    WalkthroughExecutor* executor =
        launched.launched ? engineWalkthroughExecutor(*launched.app->engine()) : nullptr;
    if (!executor) {
        state.SkipWithError("the application did not launch with its walkthroughs");
        return;
    }
    if (state.range(0) == 1)
        executor->start(std::make_unique<AddButtonSequence>(*launched.app->engine()));
    QWidget receiver(launched.app->mainWindow());
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoreApplication::sendEvent(&receiver, &event));
    executor->finish();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_WalkthroughNotifyKeyPress(benchmark::State& state)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    runNotify(state, press);
}

void BM_WalkthroughNotifyPlainEvent(benchmark::State& state)
{
    QEvent plain(QEvent::User);
    runNotify(state, plain);
}

} // namespace

BENCHMARK(BM_WalkthroughNotifyKeyPress)->Arg(0)->Arg(1);
BENCHMARK(BM_WalkthroughNotifyPlainEvent)->Arg(0)->Arg(1);
