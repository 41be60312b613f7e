// A project database with its usage records, made the default for each test, with a helper
// that adds the universe of a DALI interface as the DALI operations do.
#pragma once

#include "appengine/usage_tracker.h"
#include "model/universe.h"

#include "support/kind_table_database.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

class DaliUniverseDatabaseTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([] { UsageTracker::ensureUsageRecords(); });
    }

    Archive::ObjectId addDaliUniverse(std::uint32_t interfaceId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto universe = Archive::ObjectPtr<Universe>::create(
                0, UniverseAddress(OutputDriverType::Dali, interfaceId));
            Archive::addObject(getArrayIdForType<Universe>(), id, universe);
            UsageTracker::addUniverse(*universe);
        });
        return id;
    }
};
