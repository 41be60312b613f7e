// zelkor_test_launcher <test program> <arguments...>: runs one test of a GoogleTest program as a
// process forked from the program's process server (test_process_protocol.h), starting the server
// when none runs. The test sees the launcher's arguments, environment, folder, streams, affinity
// and file mode mask; the launcher ends as the test ended (its exit code or its signal). Whenever
// no server can take the test, the launcher runs the program itself, so a test never depends on
// the server.
//
// It uses the C library only: it starts once per test.
#include "support/test_process_protocol.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

using namespace TestProcess;

// How long a launcher waits for a server that another launcher is starting.
constexpr long startWaitMilliseconds = 30000;

[[noreturn]] void runDirectly(char** args)
{
    ::execv(args[0], args);
    std::fprintf(stderr, "zelkor_test_launcher: cannot run %s: %s\n", args[0],
                 std::strerror(errno));
    std::_Exit(127);
}

std::uint64_t mix(std::uint64_t hash, const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// A server serves one build of one program in one environment: what the program's start-up
// reads is the same in every process it forks.
std::uint64_t serverKey(const struct stat& program, const char* path)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    hash = mix(hash, path, std::strlen(path) + 1);
    hash = mix(hash, &program.st_dev, sizeof program.st_dev);
    hash = mix(hash, &program.st_ino, sizeof program.st_ino);
    hash = mix(hash, &program.st_size, sizeof program.st_size);
    hash = mix(hash, &program.st_mtim.tv_sec, sizeof program.st_mtim.tv_sec);
    hash = mix(hash, &program.st_mtim.tv_nsec, sizeof program.st_mtim.tv_nsec);
    for (char** e = environ; *e != nullptr; ++e)
        hash = mix(hash, *e, std::strlen(*e) + 1);
    return hash;
}

// The folder of the sockets: the user's own, which nobody else may enter.
bool privateFolder(char* folder, std::size_t size)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* base = (runtime != nullptr && runtime[0] == '/') ? runtime : "/tmp";
    const uid_t self = ::getuid();
    if (std::snprintf(folder, size, "%s/zelkor-test-servers-%u", base, unsigned(self)) >= int(size))
        return false;
    if (::mkdir(folder, 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    return ::lstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == self &&
           (st.st_mode & 077) == 0;
}

int connectTo(const char* socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True when no server holds the key's lock (none runs or is starting).
bool noServer(const char* lockPath)
{
    const int fd = ::open(lockPath, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return true;
    const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Starts a server, detached from the test runner (its own session, no inherited descriptors),
// and waits until it listens or ends.
void startServer(const char* program, const char* folder, const char* key)
{
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        if (::fork() != 0)
            std::_Exit(0);
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0)
            std::_Exit(127);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::dup2(ready[1], 3);
        ::close_range(4, ~0u, 0);
        // Every symbol bound once in the server, so that no test process binds it again.
        ::setenv("LD_BIND_NOW", "1", 1);
        char readyArg[] = "3";
        char* args[] = {const_cast<char*>(program),
                        const_cast<char*>(serverOption),
                        const_cast<char*>(folder),
                        const_cast<char*>(key),
                        readyArg,
                        nullptr};
        ::execv(program, args);
        std::_Exit(127);
    }
    ::close(ready[1]);
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
        // A byte when it listens, the end of the pipe when it ends first; a program that does
        // neither in time (one built without the server) is left to itself.
        pollfd p{ready[0], POLLIN, 0};
        while (::poll(&p, 1, int(startWaitMilliseconds)) < 0 && errno == EINTR) {
        }
    }
    ::close(ready[0]);
}

long millisecondsSince(const timespec& start)
{
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

int connectOrStart(const char* program, const char* folder, const char* key)
{
    char socketPath[sizeof(sockaddr_un::sun_path)];
    char lockPath[PATH_MAX];
    if (std::snprintf(socketPath, sizeof socketPath, "%s/%s.sock", folder, key) >=
            int(sizeof socketPath) ||
        std::snprintf(lockPath, sizeof lockPath, "%s/%s.lock", folder, key) >= int(sizeof lockPath))
        return -1;
    timespec start;
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    bool started = false;
    for (;;) {
        const int fd = connectTo(socketPath);
        if (fd >= 0)
            return fd;
        if (noServer(lockPath)) {
            // The server this launcher started has already ended: it cannot serve here.
            if (started)
                return -1;
            startServer(program, folder, key);
            started = true;
            continue;
        }
        if (millisecondsSince(start) > startWaitMilliseconds)
            return -1;
        ::usleep(1000);
    }
}

bool append(char*& buffer, std::size_t& size, std::size_t& capacity, const char* text)
{
    const std::size_t length = std::strlen(text) + 1;
    if (size + length > maxRequestSize)
        return false;
    if (size + length > capacity) {
        std::size_t grown = capacity * 2 + length;
        char* bigger = static_cast<char*>(std::realloc(buffer, grown));
        if (bigger == nullptr)
            return false;
        buffer = bigger;
        capacity = grown;
    }
    std::memcpy(buffer + size, text, length);
    size += length;
    return true;
}

bool sendRequest(int fd, char** args)
{
    RequestHeader header;
    char* payload = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr || !append(payload, size, capacity, cwd))
        return false;
    for (char** a = args; *a != nullptr; ++a) {
        if (!append(payload, size, capacity, *a))
            return false;
        ++header.argc;
    }
    for (char** e = environ; *e != nullptr; ++e) {
        if (!append(payload, size, capacity, *e))
            return false;
        ++header.envc;
    }
    header.size = std::uint32_t(size);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    header.umask = mask;
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && sizeof set <= affinityBytes) {
        std::memcpy(header.affinity, &set, sizeof set);
        header.hasAffinity = 1;
    }

    iovec iov{&header, sizeof header};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))] = {};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(3 * sizeof(int));
    const int streams[3] = {0, 1, 2};
    std::memcpy(CMSG_DATA(c), streams, sizeof streams);
    ssize_t n;
    do {
        n = ::sendmsg(fd, &msg, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    const bool sent = n == ssize_t(sizeof header) && sendFully(fd, payload, size);
    std::free(payload);
    return sent;
}

[[noreturn]] void endAs(int status)
{
    if (WIFEXITED(status))
        std::_Exit(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // The test process has left its core already, if any.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::signal(signal, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
        ::raise(signal);
        std::_Exit(128 + signal);
    }
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zelkor_test_launcher <test program> [arguments...]\n");
        return 2;
    }
    char** args = argv + 1;
    const char* program = args[0];
    const char* disabled = std::getenv(disableVariable);
    struct stat st;
    char folder[PATH_MAX];
    if ((disabled != nullptr && std::strcmp(disabled, "0") == 0) || program[0] != '/' ||
        ::stat(program, &st) != 0 || !privateFolder(folder, sizeof folder))
        runDirectly(args);
    char key[17];
    std::snprintf(key, sizeof key, "%016llx",
                  static_cast<unsigned long long>(serverKey(st, program)));
    const int fd = connectOrStart(program, folder, key);
    if (fd < 0 || !sendRequest(fd, args))
        runDirectly(args);
    Reply reply;
    // A server that ends before it started the test leaves the test to the launcher.
    if (!readFully(fd, &reply, sizeof reply) || reply.kind != Started)
        runDirectly(args);
    if (!readFully(fd, &reply, sizeof reply) || reply.kind != Finished) {
        std::fprintf(stderr, "zelkor_test_launcher: the test process of %s was lost\n", program);
        return 1;
    }
    endAs(reply.value);
}
