#include "support/test_process_server.h"

#include "support/test_process_protocol.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace TestProcess {
namespace {

// A server with no request for this long ends; the next launcher starts another.
constexpr int idleMilliseconds = 20000;

bool sendReply(int fd, ReplyKind kind, std::int32_t value)
{
    Reply reply;
    reply.kind = kind;
    reply.value = value;
    return sendFully(fd, &reply, sizeof reply);
}

struct Request
{
    RequestHeader header;
    std::string cwd;
    std::vector<std::string> args;
    std::vector<std::string> env;
    int fds[3] = {-1, -1, -1};

    void closeFds()
    {
        for (int& fd : fds) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }
};

bool receiveRequest(int conn, Request& request)
{
    char* headerBytes = reinterpret_cast<char*>(&request.header);
    iovec iov{headerBytes, sizeof request.header};
    alignas(cmsghdr) char control[CMSG_SPACE(3 * sizeof(int))];
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    ssize_t n;
    do {
        n = ::recvmsg(conn, &msg, MSG_CMSG_CLOEXEC);
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        return false;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
            continue;
        const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        int received[3];
        const std::size_t kept = count < 3 ? count : 3;
        std::memcpy(received, CMSG_DATA(c), kept * sizeof(int));
        for (std::size_t i = 0; i < kept; ++i) {
            if (request.fds[i] >= 0)
                ::close(request.fds[i]);
            request.fds[i] = received[i];
        }
    }
    if ((msg.msg_flags & MSG_CTRUNC) != 0 || request.fds[0] < 0 || request.fds[1] < 0 ||
        request.fds[2] < 0)
        return false;
    if (std::size_t(n) < sizeof request.header &&
        !readFully(conn, headerBytes + n, sizeof request.header - std::size_t(n)))
        return false;
    const RequestHeader& h = request.header;
    if (h.magic != requestMagic || h.size > maxRequestSize || h.argc == 0 ||
        std::size_t(h.argc) + h.envc > h.size)
        return false;
    std::string payload(h.size, '\0');
    if (!readFully(conn, payload.data(), payload.size()) || payload.empty() || payload.back() != '\0')
        return false;
    std::vector<std::string> parts;
    for (std::size_t begin = 0; begin < payload.size();) {
        const std::size_t end = payload.find('\0', begin);
        parts.emplace_back(payload, begin, end - begin);
        begin = end + 1;
    }
    if (parts.size() != 1 + std::size_t(h.argc) + h.envc)
        return false;
    request.cwd = parts[0];
    request.args.assign(parts.begin() + 1, parts.begin() + 1 + h.argc);
    request.env.assign(parts.begin() + 1 + h.argc, parts.end());
    return true;
}

// What every test process would otherwise do for itself before its first assertion and what a
// fork can share: loading the offscreen platform plugin that its application object opens and
// the plugins many tests open later (with the same local scope Qt gives them; Qt's own loading
// then finds each loaded), and fontconfig's configuration (the system's files, parsed once per
// server). Loading runs no plugin's code but its libraries' initialisers.
void preload()
{
#ifdef ZELKOR_TEST_PLATFORM_PLUGIN
    ::dlopen(ZELKOR_TEST_PLATFORM_PLUGIN, RTLD_NOW | RTLD_LOCAL);
#endif
#ifdef ZELKOR_TEST_PRELOADED_PLUGINS
    const std::string plugins = ZELKOR_TEST_PRELOADED_PLUGINS;
    for (std::size_t begin = 0; begin < plugins.size();) {
        std::size_t end = plugins.find(':', begin);
        if (end == std::string::npos)
            end = plugins.size();
        ::dlopen(plugins.substr(begin, end - begin).c_str(), RTLD_NOW | RTLD_LOCAL);
        begin = end + 1;
    }
#endif
    if (void* fontconfig = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL)) {
        using Init = int (*)();
        if (auto init = reinterpret_cast<Init>(::dlsym(fontconfig, "FcInit")))
            init();
    }
}

// Becomes the test process described by the request: its streams, folder, environment, affinity
// and file mode mask. Returns false (after reporting on the request's standard error) when the
// folder cannot be entered.
bool becomeTest(Request& request, int conn, int& argc, char**& argv)
{
    ::setpgid(0, 0);
    for (int i = 0; i < 3; ++i) {
        if (request.fds[i] != i)
            ::dup2(request.fds[i], i);
    }
    for (int fd : request.fds) {
        if (fd > 2)
            ::close(fd);
    }
    ::close(conn);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGCHLD, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    ::umask(mode_t(request.header.umask & 0777));
    if (request.header.hasAffinity != 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        std::memcpy(&set, request.header.affinity,
                    sizeof set < affinityBytes ? sizeof set : affinityBytes);
        ::sched_setaffinity(0, sizeof set, &set);
    }
    if (::chdir(request.cwd.c_str()) != 0) {
        std::fprintf(stderr, "Cannot enter the working folder %s: %s\n", request.cwd.c_str(),
                     std::strerror(errno));
        return false;
    }
    // The request's strings outlive every exit handler (a library's own reads the environment
    // after static objects are gone), so they are never freed.
    auto* args = new std::vector<std::string>(std::move(request.args));
    auto* env = new std::vector<std::string>(std::move(request.env));
    auto* argPointers = new std::vector<char*>;
    auto* envPointers = new std::vector<char*>;
    for (std::string& a : *args)
        argPointers->push_back(a.data());
    argPointers->push_back(nullptr);
    for (std::string& e : *env)
        envPointers->push_back(e.data());
    envPointers->push_back(nullptr);
    environ = envPointers->data();
    argc = int(args->size());
    argv = argPointers->data();
    return true;
}

// A test the server forked and the launcher waiting for its end.
struct Running
{
    int conn = -1;
    pid_t test = -1;
    int pidfd = -1;
};

void endRunning(Running& r, bool finished, int status)
{
    if (finished) {
        sendReply(r.conn, Finished, status);
    } else {
        // The launcher went first (a time-out of the test runner kills it): so does its test.
        ::kill(-r.test, SIGKILL);
        ::kill(r.test, SIGKILL);
        ::waitpid(r.test, nullptr, 0);
    }
    ::close(r.conn);
    if (r.pidfd >= 0)
        ::close(r.pidfd);
}

// Receives a request on a new connection and forks its test. Returns true only in the test
// process; in the server, adds the test to `running` or closes the connection (the launcher then
// runs the program itself).
bool start(int conn, int listener, int lock, std::vector<Running>& running, int& argc, char**& argv)
{
    // A launcher sends its request at once: one that does not may not hold up the others.
    const timeval wait{5, 0};
    ::setsockopt(conn, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    Request request;
    if (!receiveRequest(conn, request)) {
        request.closeFds();
        ::close(conn);
        return false;
    }
    const pid_t test = ::fork();
    if (test == 0) {
        // The test keeps nothing of the server: an inherited lock would outlive the server.
        ::close(listener);
        ::close(lock);
        for (const Running& r : running) {
            ::close(r.conn);
            if (r.pidfd >= 0)
                ::close(r.pidfd);
        }
        running.clear();
        if (!becomeTest(request, conn, argc, argv))
            ::_exit(127);
        return true;
    }
    request.closeFds();
    if (test < 0) {
        ::close(conn);
        return false;
    }
    ::setpgid(test, test);
    Running r;
    r.conn = conn;
    r.test = test;
    r.pidfd = int(::syscall(SYS_pidfd_open, test, 0));
    if (!sendReply(conn, Started, test)) {
        endRunning(r, false, 0);
        return false;
    }
    running.push_back(r);
    return false;
}

// Returns only in a forked test process.
void serve(const char* folder, const char* key, int readyFd, int& argc, char**& argv)
{
    const std::string base = std::string(folder) + "/" + key;
    const std::string socketPath = base + ".sock";
    const std::string lockPath = base + ".lock";
    // One server per key: the lock is held for the server's life and lets go when it ends.
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0)
        ::_exit(0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path)
        ::_exit(1);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    preload();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::unlink(socketPath.c_str());
    if (listener < 0 ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, SOMAXCONN) != 0)
        ::_exit(1);
    if (readyFd >= 0) {
        const char ready = 1;
        (void)!::write(readyFd, &ready, 1);
        ::close(readyFd);
    }
    const uid_t self = ::getuid();
    std::vector<Running> running;
    std::vector<pollfd> watched;
    for (;;) {
        watched.assign(1, pollfd{listener, POLLIN, 0});
        bool everyPidfd = true;
        for (const Running& r : running) {
            watched.push_back(pollfd{r.conn, POLLIN, 0});
            watched.push_back(pollfd{r.pidfd, POLLIN, 0});
            everyPidfd = everyPidfd && r.pidfd >= 0;
        }
        // Without process descriptors (an old kernel) the tests' ends are looked for every 20 ms.
        const int timeout = running.empty() ? idleMilliseconds : (everyPidfd ? -1 : 20);
        const int n = ::poll(watched.data(), nfds_t(watched.size()), timeout);
        if (n < 0 && errno != EINTR)
            break;
        if (n == 0 && running.empty())
            break;
        for (std::size_t i = running.size(); i-- > 0;) {
            Running& r = running[i];
            int status = 0;
            const bool finished = ::waitpid(r.test, &status, WNOHANG) == r.test;
            // The launcher sends nothing after its request: anything readable is its end.
            const bool gone = (watched[1 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
            if (finished || gone) {
                endRunning(r, finished, status);
                running.erase(running.begin() + std::ptrdiff_t(i));
            }
        }
        if ((watched[0].revents & POLLIN) == 0)
            continue;
        const int conn = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0)
            continue;
        // Only the user who owns the server may have it run a test (the folder is private too).
        ucred peer{};
        socklen_t length = sizeof peer;
        if (::getsockopt(conn, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != self) {
            ::close(conn);
            continue;
        }
        if (start(conn, listener, lock, running, argc, argv))
            return;
    }
    // A launcher that connected after the last poll sees the connection end before Started and
    // runs the program itself.
    ::unlink(socketPath.c_str());
    ::_exit(0);
}

} // namespace

void serveIfAsked(int& argc, char**& argv)
{
    if (argc != 5 || std::strcmp(argv[1], serverOption) != 0)
        return;
    char* end = nullptr;
    const long readyFd = std::strtol(argv[4], &end, 10);
    serve(argv[2], argv[3], (end != argv[4] && *end == '\0') ? int(readyFd) : -1, argc, argv);
}

} // namespace TestProcess
