// The messages between the test launcher (zelkor_test_launcher) and the process server of a test
// program. A test program started with serverOption keeps itself loaded and forks one process per
// test the launcher asks for, so a test does not pay for loading the program and its libraries.
//
// Request, launcher to server: a RequestHeader (with the launcher's standard input, output and
// error attached as SCM_RIGHTS), then `size` bytes: the working folder, `argc` arguments and
// `envc` environment entries, each ended by a NUL. The server answers with a Reply of kind
// Started once the test's process runs and one of kind Finished with its wait status.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace TestProcess {

constexpr const char* serverOption = "--zelkor-test-process-server";

// Set to 0, the launcher runs each test program directly.
constexpr const char* disableVariable = "ZELKOR_TEST_PROCESS_SERVER";

constexpr std::uint32_t requestMagic = 0x5a545032u;
constexpr std::size_t maxRequestSize = std::size_t(16) << 20;
// The affinity mask travels with the request: a server started by an earlier run may have been
// pinned to other cores than this one.
constexpr std::size_t affinityBytes = 128;

struct RequestHeader
{
    std::uint32_t magic = requestMagic;
    std::uint32_t size = 0;
    std::uint32_t argc = 0;
    std::uint32_t envc = 0;
    std::uint32_t umask = 0;
    std::uint32_t hasAffinity = 0;
    unsigned char affinity[affinityBytes] = {};
};

enum ReplyKind : std::int32_t { Started = 1, Finished = 2 };

struct Reply
{
    std::int32_t kind = 0;
    std::int32_t value = 0;
};

// Reads exactly `size` bytes; false at the stream's end or an error.
inline bool readFully(int fd, void* data, std::size_t size)
{
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

// Sends exactly `size` bytes on a socket (no SIGPIPE when the peer has gone).
inline bool sendFully(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace TestProcess
