#include "zelkor_core/io/extraction_space_guard.h"

#include <QFile>

#include <algorithm>
#include <limits>

#include <sys/statvfs.h>

namespace {

constexpr quint64 gibibyte = quint64(1) << 30;
constexpr quint64 leastMargin = quint64(64) << 20;
// Deflate codes a run of 258 bytes in about two bits at best.
constexpr quint64 deflateMostRatio = 1032;
// Room for tar headers and the gzip framing of a tiny source.
constexpr quint64 expansionSlack = quint64(1) << 20;

// One statvfs call: cheap enough to repeat for every entry of an open.
ExtractionSpaceGuard::Volume systemVolume(const QString& folder)
{
    struct statvfs stats;
    if (::statvfs(QFile::encodeName(folder).constData(), &stats) != 0)
        return {};
    const quint64 unit = stats.f_frsize != 0 ? stats.f_frsize : stats.f_bsize;
    return {quint64(stats.f_bavail) * unit, quint64(stats.f_blocks) * unit};
}

ExtractionSpaceGuard::VolumeProbe& installedProbe()
{
    static ExtractionSpaceGuard::VolumeProbe probe;
    return probe;
}

} // namespace

ExtractionSpaceGuard::ExtractionSpaceGuard(const QString& folder, quint64 sourceBytes)
    : m_folder(folder), m_limit(mostExpandedBytes(sourceBytes))
{
}

ExtractionSpaceGuard::Verdict ExtractionSpaceGuard::admit(quint64 entryBytes)
{
    // m_claimed never passes m_limit, so the difference cannot wrap.
    if (entryBytes > m_limit - m_claimed) {
        m_refused = ClaimsTooMuch;
        return ClaimsTooMuch;
    }
    m_claimed += entryBytes;
    if (entryBytes == 0)
        return Fits;
    // Measured again for every entry: the volume may be filling from elsewhere too.
    const Volume volume = measure(m_folder);
    const quint64 reserve = margin(volume.total);
    if (volume.available < reserve || volume.available - reserve < entryBytes) {
        // Refused exactly when the entry and the margin together pass what is free.
        const quint64 most = std::numeric_limits<quint64>::max();
        const quint64 needed = entryBytes > most - reserve ? most : entryBytes + reserve;
        m_shortfall = needed - volume.available;
        m_refused = DiskFull;
        return DiskFull;
    }
    return Fits;
}

quint64 ExtractionSpaceGuard::margin(quint64 volumeBytes)
{
    return std::max(leastMargin, std::min(gibibyte, volumeBytes / 20));
}

quint64 ExtractionSpaceGuard::mostExpandedBytes(quint64 sourceBytes)
{
    const quint64 most = std::numeric_limits<quint64>::max();
    if (sourceBytes > (most - expansionSlack) / deflateMostRatio)
        return most;
    return sourceBytes * deflateMostRatio + expansionSlack;
}

ExtractionSpaceGuard::Volume ExtractionSpaceGuard::measure(const QString& folder)
{
    const VolumeProbe& probe = installedProbe();
    return probe ? probe(folder) : systemVolume(folder);
}

ExtractionSpaceGuard::VolumeProbe ExtractionSpaceGuard::setVolumeProbe(VolumeProbe probe)
{
    VolumeProbe previous = std::move(installedProbe());
    installedProbe() = std::move(probe);
    return previous;
}
