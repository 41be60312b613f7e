// What one save of the project was made with: the application version, the build's source
// revision, the object-stream version it writes and the operating system's name. Stored inside
// block 366 as the version's four bytes in a QByteArray, QString, u16 and QString.
#pragma once

#include "zelkor_core/software_version.h"

#include <QString>

#include <cstdint>

class InStream;
class OutStream;

class ProvenanceRecord
{
public:
    static constexpr int staticTypeCode() { return 366; }

    // The record of this build: its version, the given revision and stream version, and the
    // platform's product name.
    static ProvenanceRecord forThisBuild(const QString& revision, std::uint16_t archiveVersion);

    void write(OutStream& out) const;
    // A build byte of 1 to 63 reads as 0.
    void read(InStream& in);

    bool operator==(const ProvenanceRecord& other) const
    {
        return appVersion == other.appVersion && revision == other.revision &&
               archiveVersion == other.archiveVersion && osName == other.osName;
    }
    bool operator!=(const ProvenanceRecord& other) const { return !(*this == other); }

    SoftwareVersion appVersion;
    QString revision;
    std::uint16_t archiveVersion = 0;
    QString osName;
};
