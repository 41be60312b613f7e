// Reading and writing the typed arrays of a database as array records: one record per array
// file, per segment file, or per array inside a single-file database.
//
// Array record: opening tag 51; uint32 slot count n; n slot records in ascending id order (tag
// 52; uint32 id, sequence, modifiedTime; the object in its own tags, or the tags of 18 for an
// empty slot; closing 52); closing tag 51.
//
// The callers hold the locks: loading runs under all four database locks, saving under
// `fileLock`.
#pragma once

#include "archive/database_callbacks.h"
#include "archive/object_array.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class InStream;
class OutStream;

namespace Archive {

// The file suffixes of a database's two formats, without the dot.
struct ArrayFileSuffixes
{
    QString binarySuffix;
    QString textSuffix;
};

class ArrayFiles
{
public:
    // Reads one record into the array. An object whose stream version differs from
    // `expectedVersion` is marked modified, so that the next save rewrites it. Refuses (code 9)
    // two objects under one id and ids beyond the array's limit; refuses codes that are not
    // object classes (std::runtime_error from the registry).
    static void readRecord(ObjectArray& array, InStream& in, std::uint16_t expectedVersion);
    // Writes the record of the slots first to first + count - 1.
    static void writeRecord(const ObjectArray& array, OutStream& out, ObjectId first,
                            std::uint32_t count, const DatabaseCallbacks& callbacks, int dbId);

    // Loads an array from a single-file stream (when given) or from the folder: the file
    // <name>.<suffix> or the segment files in the folder <name>. Without any file the array
    // stays empty. `foundVersion`, when given, becomes the larger of its value and the version
    // of the last stream read.
    static void load(ObjectArray& array, InStream* stream, const QString& folder,
                     const ArrayFileSuffixes& suffixes, std::uint16_t version,
                     const QVariant& context, std::uint16_t* foundVersion);
    // Saves an array into a single-file stream (when given) or into the folder. Into a folder
    // only an array with modified ids is written, and of a segmented array only the segments
    // holding one, unless forced. A save that is not forced clears the modified marks.
    static void save(ObjectArray& array, OutStream* stream, std::uint16_t version,
                     const QString& folder, const ArrayFileSuffixes& suffixes, bool force,
                     const DatabaseCallbacks& callbacks, int dbId);

    // The format bit (binary or text) and the segment size kept in an array's flags.
    static void setFormat(ObjectArray& array, bool binary);
    static void setSegmentSize(ObjectArray& array, std::uint32_t size);

    // "<first>-<first + size - 1>.<suffix>", or "<first>.<suffix>" for a size of 1.
    static QString segmentFileName(ObjectId first, std::uint32_t segmentSize,
                                   const QString& suffix);
    // The segment size a segment file's name stands for ("100-199.quib": 100; "7.quib": 1).
    // Throws std::runtime_error for a name that is not a segment file name.
    static std::uint32_t segmentSizeOf(const QString& fileName);
};

} // namespace Archive
