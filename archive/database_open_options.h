// What `Archive::Database::open` is given: where the database is, which stream version it reads
// and writes, whether it reads an existing database or starts a new one, and what it hands back
// (the stream version and the header bytes found).
#pragma once

#include "archive/database_callbacks.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>

class ProgressHandler;

namespace Archive {

struct DatabaseOpenOptions
{
    // The database file or folder.
    QString path;
    // The newest stream version accepted, and the current one: objects read from a stream of
    // another version are marked for rewriting.
    std::uint16_t version = 0;
    // True to read an existing database, false to start a new one at `path`.
    bool openExisting = true;
    // Handed to every stream as its context value 2.
    QVariant context;
    // When given, all four callbacks of the database are replaced by these.
    const DatabaseCallbacks* callbacks = nullptr;
    ProgressHandler* progress = nullptr;
    // Out: the stream version found.
    std::uint16_t foundVersion = 0;
    // In: the header bytes the database writes at its saves; out: the header bytes read.
    QByteArray header;
};

} // namespace Archive
