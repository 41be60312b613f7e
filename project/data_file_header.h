// The short header in front of the archive of every project file: the magic "Quib", the header
// version, the UUID of the project's object database, a carried byte, the save revision, the
// product kind and the code of the edition that wrote the file. All values are big-endian.
// Version 4 (29 bytes) is written; versions 0 to 3 are read, shorter, with the missing fields
// filled in as older files imply.
#pragma once

#include <QString>
#include <QUuid>

#include <cstdint>

class QIODevice;

struct DataFileHeader
{
    // The version this application writes, and its length in bytes.
    static constexpr std::uint16_t currentVersion = 4;
    static constexpr int currentLength = 29;

    // The version read from the file; 0 in a new record.
    std::uint16_t version = 0;
    // The UUID of the project's object database.
    QUuid uuid;
    // Carried with the project; the save for a controller writes 4.
    std::uint8_t fileFlag = 0;
    // The newest provenance entry number at the time of the save, 0 when none.
    std::int32_t saveRevision = 0;
    // 2 for projects of this application, 1 for the maker's design application.
    std::uint8_t productKind = 0;
    // The flavour code of the edition that wrote the file, 0 when not recorded.
    std::uint8_t editionCode = 0;
};

// Writes the 29 bytes of version 4 whatever the record's own version; true. Write errors are
// the device's to report.
bool writeDataFileHeader(const DataFileHeader& header, QIODevice& device);
// Fills the record and answers the header's length (22, 23, 27, 28 or 29), the offset of the
// archive: -2 when the data ends early (the error text untouched), -1 with "Unrecognised file
// format", "File format is too new" or "Error parsing file header".
int readDataFileHeader(DataFileHeader& header, QIODevice& device, QString& errorText);
// Version 0, a null UUID and every other field 0.
void initDataFileHeader(DataFileHeader& header);
// The revision that a controller running an uploaded project reports for it, in the third word
// of its status: the save revision of the data file header that leads the upload (the writer of
// a controller copy puts the provenance's last key there); 0 for an upload that no header
// leads (`header` null). The controller panel compares it with what an upload would carry now.
std::uint32_t runningProjectRevision(const DataFileHeader* header);
