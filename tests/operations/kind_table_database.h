// A project database made from the project's kind table (in memory), made the default for each
// test and destroyed after it, with its usage records created as the test asks and a helper that
// runs work in a committed transaction of its own.
#pragma once

#include "appengine/usage_tracker.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace OperationsTest {

// How the usage records are made when the database is set up.
enum class UsageRecordSetUp {
    None,     // none: the test makes them itself, or needs none
    Ensure,   // the empty records, as a new project gets them
    Activate, // built from the (empty) project, as an activation builds them
};

class KindTableDatabaseTest : public ::testing::Test
{
protected:
    explicit KindTableDatabaseTest(UsageRecordSetUp usageRecords = UsageRecordSetUp::None)
        : usageRecordSetUp(usageRecords)
    {
    }

    void SetUp() override
    {
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data());
        Archive::Database::setDefaultId(dbId);
        switch (usageRecordSetUp) {
        case UsageRecordSetUp::None:
            break;
        case UsageRecordSetUp::Ensure:
            edit([] { UsageTracker::ensureUsageRecords(); });
            break;
        case UsageRecordSetUp::Activate:
            edit([] { UsageTracker::activateProject(); });
            break;
        }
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

private:
    UsageRecordSetUp usageRecordSetUp;
};

} // namespace OperationsTest
