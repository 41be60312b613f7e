// Lowers the process's address-space limit for the life of an object, so that a test can show
// that hostile input allocates nothing large.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace TestSupport {

// Lowers the process's address-space limit to what it maps now plus a margin, for the life of
// the object, so that an allocation sized by a count read from a stream fails at once instead of
// succeeding on paper.
class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t margin)
    {
        if (getrlimit(RLIMIT_AS, &previous) != 0)
            return;
        rlimit lowered = previous;
        lowered.rlim_cur = std::min(previous.rlim_cur, mappedBytes() + margin);
        active = setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~AddressSpaceLimit()
    {
        if (active)
            setrlimit(RLIMIT_AS, &previous);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    static rlim_t mappedBytes()
    {
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        return pages * rlim_t(sysconf(_SC_PAGESIZE));
    }

    rlimit previous{};
    bool active = false;
};

} // namespace TestSupport
