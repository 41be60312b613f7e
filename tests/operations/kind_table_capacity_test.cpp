#include "support/kind_table_database.h"
#include "support/recording_user_interface.h"

#include "operations/capacity_checks.h"
#include "operations/pendax_operations.h"

#include "project/project_kind_tables.h"

#include "archive/array_definition.h"

#include <gtest/gtest.h>

namespace {

// The checks on a database made from the project kind table, as every project database is.
class KindTableCapacity : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        PendaxOperations::setUserInterface(&ui);
    }

    void TearDown() override
    {
        PendaxOperations::setUserInterface(nullptr);
        KindTableDatabaseTest::TearDown();
    }

    RecordingUserInterface ui;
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
