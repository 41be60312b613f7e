// A controller's override database as the application's own code makes one: an object database
// of the override kinds holding the object given at id 0 of typed array 0 (none when null),
// saved as "archive.quib" and packed as a gzip tar with the application's archive writer. What a
// simulated controller serves for an override download.
#pragma once

#include "project/project_file_names.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/fixture_overrides.h"

#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/io/file_archive.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

namespace OverrideArchive {

// The packed bytes; empty when the database could not be saved or packed.
inline QByteArray packed(const std::shared_ptr<Archive::ObjectBase>& object)
{
    QTemporaryDir staging;
    if (!staging.isValid())
        return {};
    const QString path = QDir(staging.path()).filePath(QString(projectDatabaseFolderName));
    const int db = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                             overrideStorageKindTable().data(), -1);
    Archive::DatabaseOpenOptions options;
    options.path = path;
    options.version = projectArchiveVersion;
    options.openExisting = false;
    Archive::Database::open(options, db);
    if (object) {
        Archive::EditTransaction transaction(db);
        Archive::ObjectId id = 0;
        Archive::addObject(0, id, Archive::ObjectPtr<Archive::ObjectBase>(object), db);
        transaction.commit();
    }
    Archive::Database::saveAs(path, projectArchiveVersion, 1, 1, nullptr, db);
    Archive::Database::clear(db);
    Archive::Database::destroy(db);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    FileArchive archive;
    if (!archive.openWriter(&bytes, FileArchive::GzipTar) ||
        !archive.addPath(path, QString(projectDatabaseFolderName)) || !archive.close())
        return {};
    return bytes.data();
}

// Overrides recorded on site for fixtures of the current default database (their stamps taken
// from it): the UIDs of each fixture, in order.
inline std::shared_ptr<FixtureOverrides>
siteOverrides(const std::vector<std::uint32_t>& fixtures,
              const std::vector<std::vector<std::uint64_t>>& uids)
{
    auto overrides = std::make_shared<FixtureOverrides>();
    for (std::size_t n = 0; n < fixtures.size() && n < uids.size(); ++n)
        overrides->setUids(fixtures[n], uids[n]);
    return overrides;
}

} // namespace OverrideArchive
