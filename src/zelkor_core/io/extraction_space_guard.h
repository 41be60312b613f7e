// Keeps the extraction of outside input (a project file) from filling the disk. Before each
// entry is written, its size is checked against what the source could hold at all (deflate
// expands at most about 1032 to 1) and against the free space of the target's volume less a
// small margin: the smaller of 1 GiB and 5 % of the volume, and at least 64 MiB. The working
// folder uses it while it expands a project file.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class ExtractionSpaceGuard
{
public:
    enum Verdict { Fits = 0, ClaimsTooMuch = 1, DiskFull = 2 };

    struct Volume
    {
        quint64 available = 0;
        quint64 total = 0;
    };
    using VolumeProbe = std::function<Volume(const QString& folder)>;

    // The folder that receives the entries and the size of the compressed source.
    ExtractionSpaceGuard(const QString& folder, quint64 sourceBytes);

    // Counts the entry's bytes in and answers whether they may be written.
    Verdict admit(quint64 entryBytes);
    // The verdict that refused an entry, Fits while none was refused.
    Verdict refused() const { return m_refused; }
    // After DiskFull: how many more bytes the volume would need free for the refused entry.
    quint64 shortfall() const { return m_shortfall; }

    static quint64 margin(quint64 volumeBytes);
    static quint64 mostExpandedBytes(quint64 sourceBytes);
    // Replaces how volumes are measured (tests); an empty probe restores the system's. Answers
    // the previous one.
    static VolumeProbe setVolumeProbe(VolumeProbe probe);
    // The volume as the installed probe, or else the system, measures it.
    static Volume measure(const QString& folder);

private:
    QString m_folder;
    quint64 m_limit;
    quint64 m_claimed = 0;
    quint64 m_shortfall = 0;
    Verdict m_refused = Fits;
};
