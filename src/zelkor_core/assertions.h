// Reporters for internal checks, and the two checks built on them, compiled into every build:
// ZELKOR_ASSERT(condition) reports "Assert: 'condition' is FALSE" when the condition does not
// hold, ZELKOR_TRAP(condition) reports "Trap: 'condition' is TRUE" when a condition that must
// never hold does. Both name the source line and the source file (relative to the source
// root) and end the process.
#pragma once

#include <cstddef>
#include <string>

// Prints "Error <message> at line <line> in file <file>" and returns: for conditions that are
// wrong but survivable.
void reportError(const std::string& message, unsigned line, const char* file);

// The same print, then abort(); never returns.
[[noreturn]] void reportAssertionFailure(const std::string& message, unsigned line,
                                         const char* file);

namespace ZelkorDetail {

constexpr std::size_t textLength(const char* text)
{
    std::size_t n = 0;
    while (text[n] != '\0')
        ++n;
    return n;
}

constexpr bool hasPrefix(const char* text, const char* prefix, std::size_t prefixLength)
{
    for (std::size_t i = 0; i < prefixLength; ++i) {
        if (text[i] != prefix[i])
            return false;
    }
    return true;
}

// Length of the source root prefix of this header's own path (the part before
// "src/zelkor_core/assertions.h").
constexpr std::size_t sourceRootLength()
{
    constexpr const char* self = __FILE__;
    constexpr std::size_t tail = sizeof("src/zelkor_core/assertions.h") - 1;
    return textLength(self) >= tail ? textLength(self) - tail : 0;
}

// `file` as seen from the source root, for example "src/zelkor_core/io/file_archive.cpp":
// the root prefix is dropped, and so are leading "./" and "../" of relative build paths.
constexpr const char* sourcePath(const char* file)
{
    const std::size_t rootLength = sourceRootLength();
    if (rootLength > 0 && textLength(file) > rootLength && hasPrefix(file, __FILE__, rootLength))
        file += rootLength;
    while (hasPrefix(file, "../", 3) || hasPrefix(file, "./", 2))
        file += (file[1] == '/') ? 2 : 3;
    return file;
}

} // namespace ZelkorDetail

#define ZELKOR_ASSERT(condition)                                                                   \
    do {                                                                                           \
        if (!(condition))                                                                          \
            reportAssertionFailure("Assert: '" #condition "' is FALSE", __LINE__,                  \
                                   ZelkorDetail::sourcePath(__FILE__));                            \
    } while (false)

#define ZELKOR_TRAP(condition)                                                                     \
    do {                                                                                           \
        if (condition)                                                                             \
            reportAssertionFailure("Trap: '" #condition "' is TRUE", __LINE__,                     \
                                   ZelkorDetail::sourcePath(__FILE__));                            \
    } while (false)
