// The direct debug print: formats into a 512-byte stack buffer (longer output is cut to 511
// bytes) and writes it unchanged to the system log. No category, no sinks, no lock, no
// allocation: usable from any thread and from inside log sinks. Callers end their texts with
// "\n" by habit.
#pragma once

#include <cstdarg>
#include <type_traits>

// Size of the stack buffer used by the debug print and by the logging core.
constexpr int debugPrintBufferSize = 512;

#if defined(__GNUC__)
#define ZELKOR_EXPORT __attribute__((visibility("default")))
#define ZELKOR_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define ZELKOR_EXPORT
#define ZELKOR_PRINTF(fmt, args)
#endif

ZELKOR_EXPORT void _gDebugPrint(const char* format, ...) ZELKOR_PRINTF(1, 2);
ZELKOR_EXPORT void _gDebugPrint(const char* format, va_list& args);

// A va_list received as a function parameter has decayed to a pointer and cannot bind to
// va_list&; without this guard such a call would silently pick the variadic overload and print
// garbage. Use debugPrintV for a va_list parameter.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
#pragma GCC diagnostic ignored "-Wignored-attributes"
#endif
template <typename P>
using IfDecayedVaList =
    std::enable_if_t<std::is_array<va_list>::value && std::is_same<P, std::decay_t<va_list>>::value,
                     int>;
template <typename P, IfDecayedVaList<P> = 0>
void _gDebugPrint(const char* format, P args) = delete;
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The formatting step for callers that hold a va_list parameter.
void debugPrintV(const char* format, va_list args);

// Where the formatted text goes; the default (nullptr) is the system log. Tests and tools may
// redirect it; returns the previous writer.
using DebugPrintWriter = void (*)(const char* text);
DebugPrintWriter setDebugPrintWriter(DebugPrintWriter writer);
