// Saves a project database into a folder and opens the saved file as a second database, as a
// user saving and reopening the project gets it back; the caller compares the two and destroys
// the second. Header only.
#pragma once

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/database_open_options.h"

#include <QString>

#include <climits>

// The id of the reopened database.
inline int saveAndReopenProject(int dbId, const QString& folder)
{
    const QString path = folder + QStringLiteral("/saved.quib");
    Archive::Database::saveAs(path, projectArchiveVersion, 1, 1, nullptr, dbId);
    Archive::DatabaseOpenOptions options;
    options.path = path;
    options.version = projectArchiveVersion;
    const int reopened = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                   projectKindTable().data(), -1);
    Archive::Database::open(options, reopened);
    return reopened;
}
