// A controller's override file laid down byte by byte from the stored forms, without the
// application's writers: the overrides object's map (per fixture the UIDs and the stamp), the
// single-file database "archive.quib" that holds it at id 0 of typed array 0, packed by GNU tar.
#pragma once

#include "support/stream_bytes.h"

#include "project/project_file_names.h"
#include "project/project_kind_record.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdint>
#include <vector>

namespace HandMadeOverrideFile {

// What the controller recorded for one fixture: its UIDs and the fixture's revision then.
struct Entry
{
    std::uint32_t fixture;
    std::vector<std::uint64_t> uids;
    std::uint32_t check;
};

// The overrides object's fields: the map (tag 8, count), each entry in the order given (give
// them in key order, as a stored map is) as its key, tag 692, the UIDs (tag 6, count, each u64)
// and the check.
inline QByteArray overridesObject(const std::vector<Entry>& entries)
{
    StreamBytes::Bytes map;
    map.block(8, std::uint32_t(entries.size()));
    for (const Entry& entry : entries) {
        map.u32(entry.fixture).tag(692).block(6, std::uint32_t(entry.uids.size()));
        for (const std::uint64_t uid : entry.uids)
            map.u64(uid);
        map.u32(entry.check);
    }
    return map.bytes();
}

// The database file: the binary stream's magic, version and an empty header; tag 56 with the
// database's UUID and revision; typed array 0 with one slot holding the overrides object (tag
// 670) at id 0; the end of the arrays.
inline QByteArray database(const QByteArray& overrides)
{
    return StreamBytes::Bytes()
        .u64(0x5c5cff335c5c33ffULL)
        .u16(projectArchiveVersion)
        .u32(0)
        .tag(56)
        .uuid(QUuid::createUuid())
        .uuid(QUuid())
        .u32(0)
        .block(51, 1)
        .tag(52)
        .u32(0)
        .u32(0x01000001)
        .u32(0)
        .tag(670)
        .raw(overrides)
        .u32(0xFFFFFFFFu)
        .bytes();
}

// The file as a controller serves it: the database packed as "archive.quib" in a gzip tar by
// GNU tar. Empty when it could not be made.
inline QByteArray packed(const std::vector<Entry>& entries)
{
    QTemporaryDir staging;
    if (!staging.isValid())
        return {};
    QFile file(QDir(staging.path()).filePath(QString(projectDatabaseFolderName)));
    const QByteArray bytes = database(overridesObject(entries));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    QProcess tar;
    tar.setWorkingDirectory(staging.path());
    tar.start(QStringLiteral("tar"), {QStringLiteral("czf"), QStringLiteral("hand.archive"),
                                      QString(projectDatabaseFolderName)});
    if (!tar.waitForFinished(60000) || tar.exitStatus() != QProcess::NormalExit ||
        tar.exitCode() != 0)
        return {};
    QFile made(QDir(staging.path()).filePath(QStringLiteral("hand.archive")));
    return made.open(QIODevice::ReadOnly) ? made.readAll() : QByteArray();
}

} // namespace HandMadeOverrideFile
