// GUI feature use counts: the count rule, the protocol and content-target rules, and the
// transaction handling of the four counters.
#include "usage_tracker_fixture.h"

#include "archive/array_definition.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using UsageTest::TrackerDatabaseTest;

std::map<std::int32_t, std::int32_t> usedCounts(int dbId)
{
    return Archive::ConstObjectPtr<GuiFeatureUsage>(
               Archive::findObject(usageRecordArrayId, GuiFeatureUsage::recordId, dbId))
        ->usedCounts;
}

TEST_F(TrackerDatabaseTest, CountsUpAndDownAndErase)
{
    UsageTracker::addGuiFeatureUsage(5);
    UsageTracker::addGuiFeatureUsage(5);
    UsageTracker::removeGuiFeatureUsage(5);
    EXPECT_TRUE(UsageTracker::isGuiFeatureUsed(5));
    EXPECT_EQ(usedCounts(dbId), (std::map<std::int32_t, std::int32_t>{{5, 1}}));
    UsageTracker::removeGuiFeatureUsage(5);
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(5));
    EXPECT_TRUE(usedCounts(dbId).empty());
    UsageTracker::removeGuiFeatureUsage(8);
    EXPECT_TRUE(usedCounts(dbId).empty());
}

TEST_F(TrackerDatabaseTest, AvailableCountsAreTheirOwnMap)
{
    UsageTracker::addGuiFeatureAvailable(51);
    EXPECT_TRUE(UsageTracker::isGuiFeatureAvailable(51));
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(51));
    EXPECT_FALSE(UsageTracker::isGuiFeatureAvailable(52));
    UsageTracker::addGuiFeatureAvailable(51);
    UsageTracker::removeGuiFeatureAvailable(51);
    EXPECT_TRUE(UsageTracker::isGuiFeatureAvailable(51));
    UsageTracker::removeGuiFeatureAvailable(51);
    EXPECT_FALSE(UsageTracker::isGuiFeatureAvailable(51));
}

TEST_F(TrackerDatabaseTest, OwnTransactionIsCommitted)
{
    ASSERT_FALSE(Archive::isEditing(dbId));
    UsageTracker::addGuiFeatureUsage(19);
    EXPECT_FALSE(Archive::isEditing(dbId));
    EXPECT_EQ(usedCounts(dbId).count(19), 1u);
}

TEST_F(TrackerDatabaseTest, CallersTransactionDecides)
{
    {
        Archive::EditTransaction transaction(dbId);
        UsageTracker::addGuiFeatureUsage(21);
        EXPECT_TRUE(UsageTracker::isGuiFeatureUsed(21));
        EXPECT_TRUE(usedCounts(dbId).empty());
        transaction.abort();
    }
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(21));
    {
        Archive::EditTransaction transaction(dbId);
        UsageTracker::addGuiFeatureUsage(21);
        transaction.commit();
    }
    EXPECT_TRUE(UsageTracker::isGuiFeatureUsed(21));
}

// A default database without the usage array: every record lookup fails with code 8.
class NoUsageArrayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Archive::ArrayDefinition definitions[] = {{0, 0x80000000u, "misc", 23}, {-1}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("no usage array");
        dbId = Archive::Database::create(settings, definitions);
        Archive::Database::setDefaultId(dbId);
    }
    void TearDown() override
    {
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }
    int dbId = -1;
};

TEST_F(NoUsageArrayTest, ErrorInItsOwnTransactionIsRolledBackAndSwallowed)
{
    EXPECT_NO_THROW(UsageTracker::addGuiFeatureUsage(5));
    EXPECT_NO_THROW(UsageTracker::removeGuiFeatureAvailable(5));
    EXPECT_FALSE(Archive::isEditing(dbId));
    // A transaction can be opened again: nothing was left open.
    Archive::EditTransaction transaction(dbId);
    transaction.commit();
}

TEST_F(NoUsageArrayTest, ErrorInTheCallersTransactionIsThrown)
{
    Archive::EditTransaction transaction(dbId);
    try {
        UsageTracker::addGuiFeatureUsage(5);
        FAIL() << "no exception";
    } catch (const Archive::archive_exception& error) {
        EXPECT_EQ(error.code, Archive::ErrorCode::ArrayNotPresent);
        EXPECT_EQ(error.arrayId, usageRecordArrayId);
    }
    EXPECT_TRUE(Archive::isEditing(dbId));
}

struct ProtocolCase
{
    std::uint16_t flag;
    int feature;
};

class ProtocolRuleTest : public TrackerDatabaseTest,
                         public ::testing::WithParamInterface<ProtocolCase>
{
};

TEST_P(ProtocolRuleTest, CountsItsFeature)
{
    const ProtocolCase& c = GetParam();
    EXPECT_EQ(UsageTracker::protocolGuiFeature(c.flag), c.feature);
    UsageTracker::countProtocolGuiFeature(c.flag, true);
    const auto counts = usedCounts(dbId);
    if (c.feature < 0) {
        EXPECT_TRUE(counts.empty());
        return;
    }
    EXPECT_EQ(counts, (std::map<std::int32_t, std::int32_t>{{c.feature, 1}}));
    UsageTracker::countProtocolGuiFeature(c.flag, false);
    EXPECT_TRUE(usedCounts(dbId).empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, ProtocolRuleTest,
                         ::testing::Values(ProtocolCase{2, 0}, ProtocolCase{4, 1},
                                           ProtocolCase{8, 2}, ProtocolCase{16, 3},
                                           ProtocolCase{32, 24}, ProtocolCase{64, 4},
                                           ProtocolCase{128, 36}, ProtocolCase{256, 36},
                                           ProtocolCase{1, -1}, ProtocolCase{0, -1},
                                           ProtocolCase{512, -1}, ProtocolCase{6, -1}));

struct TargetCase
{
    int index;
    std::vector<int> features;
};

class ContentTargetRuleTest : public TrackerDatabaseTest,
                              public ::testing::WithParamInterface<TargetCase>
{
};

TEST_P(ContentTargetRuleTest, CountsItsFeatures)
{
    const TargetCase& c = GetParam();
    EXPECT_EQ(UsageTracker::contentTargetGuiFeatures(c.index), c.features);
    UsageTracker::countContentTargetGuiFeatures(c.index, true);
    std::map<std::int32_t, std::int32_t> expected;
    for (int feature : c.features)
        expected[feature] = 1;
    EXPECT_EQ(usedCounts(dbId), expected);
    UsageTracker::countContentTargetGuiFeatures(c.index, false);
    EXPECT_TRUE(usedCounts(dbId).empty());
}

INSTANTIATE_TEST_SUITE_P(Indexes, ContentTargetRuleTest,
                         ::testing::Values(TargetCase{0, {25}}, TargetCase{1, {25, 26}},
                                           TargetCase{2, {35, 25, 26}}, TargetCase{5, {35, 25, 26}},
                                           TargetCase{7, {35, 25, 26}}, TargetCase{8, {25}},
                                           TargetCase{9, {25}}, TargetCase{255, {25}}));

} // namespace
