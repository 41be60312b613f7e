// A project database made from the project's kind table (in memory), made the default for each
// test and destroyed after it, with a helper that runs work in a committed transaction of its own.
#pragma once

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

class KindTableDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data());
        Archive::Database::setDefaultId(dbId);
    }

    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    // Runs the work in a transaction of its own and commits it.
    void edit(const std::function<void()>& work)
    {
        Archive::EditTransaction transaction(dbId);
        work();
        transaction.commit();
    }

    int dbId = -1;
};
