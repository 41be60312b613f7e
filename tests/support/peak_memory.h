// The peak resident memory of the test process over a stretch of a test: the kernel's high-water
// mark (VmHWM), reset to the present size when the stretch starts (writing 5 to
// /proc/self/clear_refs). Where the reset is refused, the peak counts from the process start,
// which only overstates the growth. Header only.
#pragma once

#include <QByteArray>
#include <QFile>

#include <cstdint>

class PeakMemory
{
public:
    PeakMemory()
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5");
        m_start = statusKilobytes("VmRSS:");
    }

    // How far the peak rose above the size at the start, in kilobytes.
    std::int64_t growthKilobytes() const { return statusKilobytes("VmHWM:") - m_start; }

    // What a bound on the growth allows beyond its own figure in an AddressSanitizer build, whose
    // allocator keeps freed blocks in its quarantine (256 MB) instead of reusing them; 0 elsewhere.
#ifdef __SANITIZE_ADDRESS__
    static constexpr std::int64_t quarantineKilobytes = 256 * 1024;
#else
    static constexpr std::int64_t quarantineKilobytes = 0;
#endif

    // What a tight bound allows for the heap's use of huge pages (the test scripts run with
    // glibc.malloc.hugetlb=1): a large block then becomes resident 2 MB at a time, and the kernel
    // may fill a partly used huge page whole in the background. Four such pages.
    static constexpr std::int64_t hugePageKilobytes = 4 * 2 * 1024;

private:
    static std::int64_t statusKilobytes(const char* field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

    std::int64_t m_start = 0;
};
