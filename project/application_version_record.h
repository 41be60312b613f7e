// The application version record: which build of the application wrote a project. The
// database writes it, as the header bytes of its open options, into its marker file at every
// save, so it travels inside every project file; the application reads it back on open and
// keeps the packed version as the project's recorded version.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class QDataStream;

namespace Archive {
struct DatabaseOpenOptions;
}

struct ApplicationVersionRecord
{
    // Version 0 records carry no strings, version 1 only the source revision.
    std::int32_t recordVersion = 2;
    // Major, minor, patch and the fourth (release) byte.
    QByteArray applicationVersion;
    QString sourceRevision;
    QString buildDate;
};

// What this build writes.
constexpr std::int32_t applicationVersionRecordVersion = 2;
extern const char applicationSourceRevision[];
extern const char applicationBuildDate[];

// This build's record: version 2, 2.0.3.0, its source revision and build date.
ApplicationVersionRecord currentApplicationVersionRecord();

// patch * 65536 + minor * 256 + major, plus the fourth byte * 16777216 when that byte is 0 or
// at least 64 (a fourth byte from 1 to 63 packs as 0). 0 when the record holds no 4 bytes.
std::int32_t packedApplicationVersion(const ApplicationVersionRecord& record);

// Big-endian, in the stream's own version: int32 record version, the version bytes as a
// QByteArray, then both strings (always written).
void writeApplicationVersionRecord(QDataStream& out, const ApplicationVersionRecord& record);
// Reads the fields the record version has; the others are left empty. A short stream leaves
// its status set.
void readApplicationVersionRecord(QDataStream& in, ApplicationVersionRecord& record);
// Replaces the header bytes of the open options with this build's record.
void storeApplicationVersionRecord(Archive::DatabaseOpenOptions& options);
