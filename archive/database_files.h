// The files of a database: opening an existing database or starting a new one, saving (whole or
// only what changed), save-as, save-copy, export into an archive file, export of one array, and
// the file modification time. Also installs the save that the autosave timers run.
//
// Layouts: a folder holding the index file and, per saved array, the file <name>.<suffix> or the
// folder <name> of segment files "<first>-<last>.<suffix>"; or one stream file holding every
// array. Errors: code 5 for every failure to open or read, code 7 for every failure to write;
// a file newer than the accepted version throws version_exception unchanged.
#pragma once

#include "archive/database_open_options.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace Archive {

class DatabaseFiles
{
public:
    // Flags of `save`.
    enum SaveFlag : int {
        Force = 1,      // write every array and segment, changed or not
        NewRevision = 2 // give the database a new random revision first
    };

    // Opens the database at options.path into database dbId (see DatabaseOpenOptions).
    static void open(DatabaseOpenOptions& options, int dbId = 0);
    static void save(int dbId, int flags = 0);
    // binaryMode: 0 keeps the format, 1 binary, other text. singleMode: 0 keeps the layout, 1
    // single file, other folder. `uuid` null: the database's own.
    static void saveAs(const QString& path, std::uint16_t version, int binaryMode, int singleMode,
                       const QUuid* uuid, int dbId = 0);
    // Writes a copy with a null revision; answers the uuid written.
    static QUuid saveCopy(const QString& path, std::uint16_t version, int binaryMode,
                          int singleMode, const QUuid* uuid, int dbId = 0);
    // Packs a copy into an archive file; false (and no target file) when anything failed.
    static bool exportArchive(const QString& path, std::uint16_t version, int binaryMode,
                              int singleMode, int dbId = 0);
    // Writes one array, whole, to <folder>/<name>.<suffix>; code 8 without such an array.
    static bool exportArray(ArrayId arrayId, const QString& folder, int dbId = 0);
    // Seconds since 1970 of the last change of the database file (or of its index file); 0
    // when there is none.
    static std::uint32_t fileModifiedTime(int dbId = 0);
};

} // namespace Archive
