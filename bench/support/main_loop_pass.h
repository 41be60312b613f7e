// What the application's main loop does with posted events between two of its waits: one pass
// that delivers them to every receiver. Benchmarks deliver with it rather than with a pass for
// one receiver: Qt compacts a thread's list of posted events only on a pass over every receiver
// and type, so after passes for one receiver the delivered entries pile up and every later pass
// walks them again, and the benchmark grows slower with every iteration.
#pragma once

#include <QCoreApplication>

namespace BenchMainLoop {

inline void deliverPostedEvents()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace BenchMainLoop
