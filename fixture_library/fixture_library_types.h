// The records of the fixture library's store: where a copy of a fixture type comes from, one
// copy with the file it was read from, and one fixture type with its copies by source. The
// manufacturer record is the table reader's (model/manufacturer.h).
#pragma once

#include "model/fixture_model.h"
#include "model/fixture_model_key.h"
#include "model/manufacturer.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>

namespace FixtureLibraryTypes {

// Lower values win: the first record of an entry is the copy every lookup answers.
enum LibrarySource : std::int32_t {
    Project = 0,
    Template = 1,
    Alias = 2,
    Custom = 3,
    Downloaded = 4,
    Installed = 5,
    BuiltIn = 6
};

struct SourceRecord
{
    FixtureModel model;
    // Absolute path of the file the copy was read from; empty for built-in and project copies.
    QString filePath;
};

struct ModelEntry
{
    // The key the entry is found under; the models of its records may carry other keys.
    FixtureModelKey key;
    QUuid uuid;
    std::map<LibrarySource, SourceRecord> records;
};

} // namespace FixtureLibraryTypes
