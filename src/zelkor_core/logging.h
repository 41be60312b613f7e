// The categorised logging core. A message is formatted once into a 512-byte stack buffer and
// handed, with its category and the time, to every registered log sink under one process-wide
// mutex, so sink calls never overlap. A category is facility * 8 + severity, the severity
// numbered as in syslog; the trace facility 13 holds categories 104 to 111. With no sink
// registered a message costs one format and one lock. The debug print (debug_print.h) is the
// separate, lock-free path to the system log.
#pragma once

#include "zelkor_core/debug_print.h"

#include <cstdarg>
#include <type_traits>

class QString;

// A sink: called with the category, seconds since the epoch, the NUL-terminated text (valid
// only during the call) and the context given at registration.
using LogSinkCallback = void (*)(unsigned int category, long time, const char* text, void* context);

constexpr unsigned int logTraceFacility = 13;
constexpr unsigned int logTraceCategory = logTraceFacility * 8; // 104

// The one routine every entry below reaches. Empty output or a formatting error reaches no
// sink. With appendNewline, a line of at most 510 bytes that does not end in "\n" gets one;
// output of 511 bytes or more (also cut output) is passed as it is.
void logMessageV(unsigned int category, bool appendNewline, const char* format, va_list args);

void logLine(unsigned int category, const char* format, ...) ZELKOR_PRINTF(2, 3);
void logLineV(unsigned int category, const char* format, va_list args);
void logText(unsigned int category, const char* format, ...) ZELKOR_PRINTF(2, 3);
void logTextV(unsigned int category, const char* format, va_list args);

// Logs `text` as UTF-8, verbatim (a "%" in it is not a format directive), as a line.
void logString(unsigned int category, const QString& text);

// Trace of the given level: category 104 + level, no newline added.
ZELKOR_EXPORT void _gDebugTrace(int level, const char* format, ...) ZELKOR_PRINTF(2, 3);
ZELKOR_EXPORT void _gDebugTrace(int level, const char* format, va_list& args);

// As for _gDebugPrint: a decayed va_list parameter must not fall to the variadic overload.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#pragma GCC diagnostic ignored "-Wignored-attributes"
#endif
template <typename P, IfDecayedVaList<P> = 0>
void _gDebugTrace(int level, const char* format, P args) = delete;
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The categorised log of the application: message number 130 + 8 * category + level, logged
// as a line. Categories 0 "System" to 7 "DALI"; levels 0 "Critical" to 5 "Debug" (a higher
// level is taken as 5 so that the number stays within the category's own range).
void gDebugLog(unsigned int category, unsigned int level, const char* format, ...)
    ZELKOR_PRINTF(3, 4);

// Registration is unique by the pair; removing a pair that is not registered does nothing.
// A sink must not log through this core (it may use _gDebugPrint); such nested messages are
// dropped rather than deadlocking on the registry mutex.
void addLogSink(LogSinkCallback callback, void* context);
void removeLogSink(LogSinkCallback callback, void* context);

// Syslog name of the low three bits of a category: "emergency" ... "debug".
const char* logSeverityName(unsigned int category);

// Ready-made sink printing through _gDebugPrint: "TRACE %s" for level-0 traces, "%s" for other
// trace levels, "Log[%s] %s" with the severity name for every other category.
void consoleLogSink(unsigned int category, long time, const char* text, void* context);
