// A new project database with the flavour's default objects, made the default database: what a
// program that runs the application engine on a project of its own starts from. Autosave off.
#pragma once

#include "project/flavour_definition.h"
#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"

#include <climits>

inline int createDefaultProjectDatabase(const FlavourDefinition& flavour)
{
    const int dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                               projectKindTable().data(), -1);
    Archive::Database::setDefaultId(dbId);
    Archive::EditTransaction transaction(dbId);
    ensureProjectDefaults(dbId, flavour, [] { return 7u; });
    transaction.commit();
    return dbId;
}
