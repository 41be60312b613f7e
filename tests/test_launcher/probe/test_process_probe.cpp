// A program served like a test program, which reports what its process sees: the launcher's
// tests run it through the launcher.
//   report <variable>  prints its pid, parent pid, folder, file mode mask, allowed cores, the
//                      variable's value and its arguments, one per line
//   count              prints how often this process ran `count` (a fresh process: 1)
//   exit <code>        ends with the code
//   signal <number>    ends by the signal
//   sleep              prints its pid, then sleeps a minute
#include "support/test_process_server.h"

#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
int timesCounted = 0;
}

int main(int argc, char** argv)
{
    TestProcess::serveIfAsked(argc, argv);
    if (argc < 2)
        return 2;
    const char* what = argv[1];
    if (std::strcmp(what, "report") == 0 && argc >= 3) {
        char folder[4096];
        if (getcwd(folder, sizeof folder) == nullptr)
            return 3;
        const mode_t mask = umask(0);
        cpu_set_t cores;
        CPU_ZERO(&cores);
        sched_getaffinity(0, sizeof cores, &cores);
        const char* value = std::getenv(argv[2]);
        std::printf("%d\n%d\n%s\n%03o\n%d\n%s\n", int(getpid()), int(getppid()), folder,
                    unsigned(mask), CPU_COUNT(&cores), value != nullptr ? value : "(unset)");
        for (int i = 3; i < argc; ++i)
            std::printf("%s\n", argv[i]);
        return 0;
    }
    if (std::strcmp(what, "count") == 0) {
        std::printf("%d\n", ++timesCounted);
        return 0;
    }
    if (std::strcmp(what, "exit") == 0 && argc >= 3)
        return std::atoi(argv[2]);
    if (std::strcmp(what, "signal") == 0 && argc >= 3) {
        std::fflush(stdout);
        signal(std::atoi(argv[2]), SIG_DFL);
        raise(std::atoi(argv[2]));
        return 4;
    }
    if (std::strcmp(what, "sleep") == 0) {
        std::printf("%d\n", int(getpid()));
        std::fflush(stdout);
        sleep(60);
        return 0;
    }
    return 2;
}
