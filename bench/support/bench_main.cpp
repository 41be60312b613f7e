// Entry point shared by every benchmark program: a Qt application (offscreen, so painting and
// timers work without a display; a widget application for benchmarks of widgets; none for those
// that make their own application objects) in UTC, then the registered benchmarks.
#ifdef ZELKOR_BENCH_OWN_APPLICATION
#include <QByteArray>
#include <QtGlobal>
#elif defined(ZELKOR_BENCH_WIDGETS)
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    setenv("TZ", "UTC0", 1);
    tzset();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifndef ZELKOR_BENCH_OWN_APPLICATION
    BenchApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
