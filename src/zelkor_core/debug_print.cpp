#include "zelkor_core/debug_print.h"

#include "zelkor_core/os/system_log.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<DebugPrintWriter> printWriter{nullptr};

} // namespace

void debugPrintV(const char* format, va_list args)
{
    char buffer[debugPrintBufferSize];
    buffer[0] = '\0';
    if (format != nullptr)
        std::vsnprintf(buffer, sizeof buffer, format, args);
    DebugPrintWriter writer = printWriter.load();
    if (writer != nullptr)
        writer(buffer);
    else
        writeSystemLog(buffer);
}

void _gDebugPrint(const char* format, va_list& args)
{
    debugPrintV(format, args);
}

void _gDebugPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    debugPrintV(format, args);
    va_end(args);
}

DebugPrintWriter setDebugPrintWriter(DebugPrintWriter writer)
{
    return printWriter.exchange(writer);
}
