// The tables of object kinds that project databases are created from: one row per typed array
// with its number, storage flags, storage name and capacity, ending with a row whose array
// number is -1 (so `data()` is what `Archive::Database::create` takes). The project table
// serves every project database; the override-storage table the small temporary database of
// the RDM discovery's override storage; the last table the second, media-oriented project model.
#pragma once

#include "archive/array_definition.h"

#include <cstdint>
#include <vector>

// Storage flags of the rows: binary object streams, all objects of the kind in one data file.
constexpr std::uint32_t savedKindFlags = 0x80000000u;
// Binary object streams, never written by a database save: the objects exist only in memory.
constexpr std::uint32_t transientKindFlags = 0xBFFFFFFFu;

// The 59 rows in creation order (0, 1, 34, 2, ..., 57, 100, then the end row).
const std::vector<Archive::ArrayDefinition>& projectKindTable();
const std::vector<Archive::ArrayDefinition>& overrideStorageKindTable();
const std::vector<Archive::ArrayDefinition>& vobKindTable();
