#include "support/recording_user_interface.h"

#include "operations/capacity_checks.h"
#include "operations/pendax_operations.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The checks on a database made from the project kind table, as every project database is.
class KindTableCapacity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data());
        Archive::Database::setDefaultId(dbId);
        PendaxOperations::setUserInterface(&ui);
    }

    void TearDown() override
    {
        PendaxOperations::setUserInterface(nullptr);
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    RecordingUserInterface ui;
    int dbId = -1;
};

TEST_F(KindTableCapacity, AnEmptyProjectHasTheCapacitiesOfItsKinds)
{
    for (const Archive::ArrayDefinition& kind : projectKindTable()) {
        if (kind.arrayId < 0)
            continue;
        SCOPED_TRACE(kind.name.toStdString());
        EXPECT_EQ(PendaxOperations::remainingCapacity(Archive::ArrayId(kind.arrayId)),
                  std::uint64_t(kind.capacity));
    }
}

TEST_F(KindTableCapacity, TheLimitOfAKindIsItsCapacity)
{
    EXPECT_TRUE(PendaxOperations::checkFixtureCapacity(2000));
    EXPECT_FALSE(PendaxOperations::checkFixtureCapacity(2001));
    EXPECT_TRUE(PendaxOperations::checkUniverseCapacity(80));
    EXPECT_FALSE(PendaxOperations::checkSpaceCapacity(31));
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("You can only create 2000 more fixture(s) in this project."));
    EXPECT_EQ(ui.messages[1].informativeText,
              QStringLiteral("You can only create 30 more space(s) in this project."));
}

} // namespace
