#include "zelkor_core/logging.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <ctime>
#include <mutex>
#include <set>
#include <utility>

namespace {

using Sink = std::pair<LogSinkCallback, void*>;

struct SinkRegistry
{
    std::mutex mutex;
    std::set<Sink> sinks;
};

SinkRegistry& registry()
{
    static SinkRegistry instance;
    return instance;
}

// Set while this thread is inside the sink calls: the registry mutex is not recursive.
thread_local bool deliveringToSinks = false;

struct DeliveryFlag
{
    DeliveryFlag() { deliveringToSinks = true; }
    ~DeliveryFlag() { deliveringToSinks = false; }
};

void deliver(unsigned int category, long time, const char* text)
{
    SinkRegistry& reg = registry();
    std::lock_guard<std::mutex> guard(reg.mutex);
    DeliveryFlag flag;
    for (const Sink& sink : reg.sinks)
        sink.first(category, time, text, sink.second);
}

} // namespace

void logMessageV(unsigned int category, bool appendNewline, const char* format, va_list args)
{
    if (deliveringToSinks || format == nullptr)
        return;
    char buffer[debugPrintBufferSize];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 1)
        return;
    if (appendNewline && n <= debugPrintBufferSize - 2 && buffer[n - 1] != '\n') {
        buffer[n] = '\n';
        buffer[n + 1] = '\0';
    }
    const long now = static_cast<long>(std::time(nullptr));
    deliver(category, now, buffer);
}

void logLineV(unsigned int category, const char* format, va_list args)
{
    logMessageV(category, true, format, args);
}

void logLine(unsigned int category, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logMessageV(category, true, format, args);
    va_end(args);
}

void logTextV(unsigned int category, const char* format, va_list args)
{
    logMessageV(category, false, format, args);
}

void logText(unsigned int category, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logMessageV(category, false, format, args);
    va_end(args);
}

void logString(unsigned int category, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    logLine(category, "%s", utf8.constData());
}

void _gDebugTrace(int level, const char* format, va_list& args)
{
    logMessageV(logTraceCategory + static_cast<unsigned int>(level), false, format, args);
}

void _gDebugTrace(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logMessageV(logTraceCategory + static_cast<unsigned int>(level), false, format, args);
    va_end(args);
}

void gDebugLog(unsigned int category, unsigned int level, const char* format, ...)
{
    const unsigned int boundedLevel = level > 5 ? 5 : level;
    va_list args;
    va_start(args, format);
    logMessageV(130 + 8 * category + boundedLevel, true, format, args);
    va_end(args);
}

void addLogSink(LogSinkCallback callback, void* context)
{
    if (callback == nullptr)
        return;
    if (deliveringToSinks) {
        _gDebugPrint("Log sink registration from inside a log sink ignored\n");
        return;
    }
    SinkRegistry& reg = registry();
    std::lock_guard<std::mutex> guard(reg.mutex);
    reg.sinks.insert(Sink(callback, context));
}

void removeLogSink(LogSinkCallback callback, void* context)
{
    if (deliveringToSinks) {
        _gDebugPrint("Log sink removal from inside a log sink ignored\n");
        return;
    }
    SinkRegistry& reg = registry();
    std::lock_guard<std::mutex> guard(reg.mutex);
    reg.sinks.erase(Sink(callback, context));
}

const char* logSeverityName(unsigned int category)
{
    static const char* const names[8] = {"emergency", "alert",  "critical", "error",
                                         "warning",   "notice", "info",     "debug"};
    return names[category & 7u];
}

void consoleLogSink(unsigned int category, long time, const char* text, void* context)
{
    if ((category & ~7u) == logTraceCategory) {
        if ((category & 7u) == 0)
            _gDebugPrint("TRACE %s", text);
        else
            _gDebugPrint("%s", text);
        return;
    }
    _gDebugPrint("Log[%s] %s", logSeverityName(category), text);
}
