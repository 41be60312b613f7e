#include "zelkor_core/assertions.h"

#include "zelkor_core/debug_print.h"

#include <cstdlib>

void reportError(const std::string& message, unsigned line, const char* file)
{
    _gDebugPrint("Error %s at line %d in file %s\n", message.c_str(), static_cast<int>(line),
                 file != nullptr ? file : "");
}

void reportAssertionFailure(const std::string& message, unsigned line, const char* file)
{
    reportError(message, line, file);
    std::abort();
}
