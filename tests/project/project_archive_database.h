// A project database of the project's kind table in a test folder: the open options of a new
// "archive.quib" at the project's archive version, and the database made and opened with them.
#pragma once

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/database_open_options.h"

#include <QString>

#include <climits>

namespace ProjectTest {

inline Archive::DatabaseOpenOptions newProjectArchiveOptions(const QString& folder)
{
    Archive::DatabaseOpenOptions options;
    options.path = folder + QStringLiteral("/archive.quib");
    options.version = projectArchiveVersion;
    options.openExisting = false;
    return options;
}

// Answers the database id.
inline int openProjectArchive(Archive::DatabaseOpenOptions& options)
{
    const int dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                               projectKindTable().data());
    Archive::Database::open(options, dbId);
    return dbId;
}

} // namespace ProjectTest
