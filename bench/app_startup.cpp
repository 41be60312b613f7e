// Start-up to the first shown window: the application object is made as the program makes it
// (with the services the program installs around it), launches in its first event-loop turn, and
// the time runs until its main window is shown. Destroying it is not timed. Then, in one launched
// application, building and initialising a main window with every panel. Offscreen, in a
// temporary home, with the network confined to loopback.
#include "app/program_services.h"
#include "app/tovik_app.h"

#include "tests/support/temporary_home.h"

#include "widgets/tovik_gui.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_StartUpToTheFirstShownWindow(benchmark::State& state)
{
    QTemporaryDir home;
    useTemporaryHome(home.path());
    qputenv("TESSARO_NETWORK_SCOPE", "loopback");
    const ProgramServices services;
    for (auto _ : state) {
        int argc = 1;
        char name[] = "tessaro";
        char* argv[] = {name, nullptr};
        auto app = std::make_unique<TovikApp>(argc, argv);
        QElapsedTimer timer;
        timer.start();
        while (!app->mainWindow() || !app->mainWindow()->isVisible()) {
            if (app->launchFailed() || timer.elapsed() > 60000) {
                state.SkipWithError("the application did not show its window");
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}

void BM_MainWindowWithEveryPanel(benchmark::State& state)
{
    QTemporaryDir home;
    useTemporaryHome(home.path());
    qputenv("TESSARO_NETWORK_SCOPE", "loopback");
    const ProgramServices services;
    int argc = 1;
    char name[] = "tessaro";
    char* argv[] = {name, nullptr};
    TovikApp app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    while (!app.mainWindow() || !app.mainWindow()->isVisible()) {
        if (app.launchFailed() || timer.elapsed() > 60000) {
            state.SkipWithError("the application did not launch");
            return;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    for (auto _ : state) {
        auto window = std::make_unique<TovikGui>(app, *app.engine());
        window->initialise();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_StartUpToTheFirstShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MainWindowWithEveryPanel)->Unit(benchmark::kMillisecond)->Iterations(10);
