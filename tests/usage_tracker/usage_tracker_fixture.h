// A project database made from the project's kind table (in memory), made the default, with
// its usage records created and committed as an activation would.
#pragma once

#include "appengine/usage_tracker.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace UsageTest {

class TrackerDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data());
        Archive::Database::setDefaultId(dbId);
        if (activateInSetUp)
            activate();
    }

    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    void activate()
    {
        Archive::EditTransaction transaction(dbId);
        UsageTracker::ensureUsageRecords();
        transaction.commit();
    }

    // Runs the work in a transaction of its own and commits it.
    void edit(const std::function<void()>& work)
    {
        Archive::EditTransaction transaction(dbId);
        work();
        transaction.commit();
    }

    template <class T> Archive::ConstObjectPtr<T> committed()
    {
        return Archive::ConstObjectPtr<T>(
            Archive::findObject(usageRecordArrayId, T::recordId, dbId));
    }

    bool activateInSetUp = true;
    int dbId = -1;
};

} // namespace UsageTest
