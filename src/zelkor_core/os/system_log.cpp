#include "zelkor_core/os/system_log.h"

#include <sys/stat.h>
#include <syslog.h>

#include <cstdio>
#include <cstring>

namespace {

bool syslogSocketPresent()
{
    struct stat info
    {
    };
    return stat("/dev/log", &info) == 0 && S_ISSOCK(info.st_mode);
}

bool openSyslogOnce()
{
    if (!syslogSocketPresent())
        return false;
    // A null ident makes syslog use the program's own name.
    openlog(nullptr, LOG_PID, LOG_USER);
    return true;
}

} // namespace

bool systemLogUsesSyslog()
{
    static const bool useSyslog = openSyslogOnce();
    return useSyslog;
}

void writeSystemLog(const char* text)
{
    if (text == nullptr)
        return;
    if (systemLogUsesSyslog()) {
        syslog(LOG_NOTICE, "%s", text);
        return;
    }
    const size_t length = std::strlen(text);
    const bool hasNewline = length > 0 && text[length - 1] == '\n';
    std::fprintf(stderr, hasNewline ? "%s" : "%s\n", text);
}
