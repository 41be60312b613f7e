// The activation tests' database: made without records; `rebuild` runs the activation as the
// engine's step does (one transaction, the rebuild first, then the commit).
#pragma once

#include "usage_objects.h"

#include "archive/archive_exception.h"

namespace UsageTest {

class ActivationTest : public TrackerDatabaseTest
{
protected:
    ActivationTest() { activateInSetUp = false; }

    void rebuild()
    {
        Archive::EditTransaction transaction(dbId);
        UsageTracker::activateProject();
        transaction.commit();
    }
};

} // namespace UsageTest
