// The kind-table project database with its usage records created as the test asks, committed.
#pragma once

#include "support/kind_table_database.h"

#include "appengine/usage_tracker.h"

namespace OperationsTest {

// How the usage records are made when the database is set up.
enum class UsageRecordSetUp {
    Ensure,   // the empty records, as a new project gets them
    Activate, // built from the (empty) project, as an activation builds them
};

class UsageRecordsDatabaseTest : public KindTableDatabaseTest
{
protected:
    explicit UsageRecordsDatabaseTest(UsageRecordSetUp usageRecords)
        : usageRecordSetUp(usageRecords)
    {
    }

    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        if (usageRecordSetUp == UsageRecordSetUp::Activate)
            edit([] { UsageTracker::activateProject(); });
        else
            edit([] { UsageTracker::ensureUsageRecords(); });
    }

private:
    UsageRecordSetUp usageRecordSetUp;
};

} // namespace OperationsTest
