#include "zelkor_core/io/extraction_space_guard.h"

#include <QStorageInfo>

#include <algorithm>
#include <limits>

namespace {

constexpr quint64 gibibyte = quint64(1) << 30;
// Deflate codes a run of 258 bytes in about two bits at best.
constexpr quint64 deflateMostRatio = 1032;
// Room for tar headers and the gzip framing of a tiny source.
constexpr quint64 expansionSlack = quint64(1) << 20;

ExtractionSpaceGuard::Volume systemVolume(const QString& folder)
{
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return {};
    return {quint64(std::max<qint64>(0, storage.bytesAvailable())),
            quint64(std::max<qint64>(0, storage.bytesTotal()))};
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
    if (entryBytes > m_limit - m_claimed)
        return ClaimsTooMuch;
    m_claimed += entryBytes;
    if (entryBytes == 0)
        return Fits;
    // Measured again for every entry: the volume may be filling from elsewhere too.
    const VolumeProbe& probe = installedProbe();
    const Volume volume = probe ? probe(m_folder) : systemVolume(m_folder);
    const quint64 reserve = margin(volume.total);
    if (volume.available < reserve || volume.available - reserve < entryBytes)
        return DiskFull;
    return Fits;
}

quint64 ExtractionSpaceGuard::margin(quint64 volumeBytes)
{
    return std::max(gibibyte, volumeBytes / 20);
}

quint64 ExtractionSpaceGuard::mostExpandedBytes(quint64 sourceBytes)
{
    const quint64 most = std::numeric_limits<quint64>::max();
    if (sourceBytes > (most - expansionSlack) / deflateMostRatio)
        return most;
    return sourceBytes * deflateMostRatio + expansionSlack;
}

ExtractionSpaceGuard::VolumeProbe ExtractionSpaceGuard::setVolumeProbe(VolumeProbe probe)
{
    VolumeProbe previous = std::move(installedProbe());
    installedProbe() = std::move(probe);
    return previous;
}
