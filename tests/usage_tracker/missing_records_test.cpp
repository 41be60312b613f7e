// Calls before the activation has committed (or after it rolled back) find no record: they
// answer the miss and write nothing, without crashing.
#include "usage_tracker_fixture.h"

#include "archive/object_access.h"

#include <functional>

#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

int missingRecordLines = 0;

void countMissingRecordLines(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg && text.startsWith(QStringLiteral("UsageTracker: no usage record")))
        ++missingRecordLines;
}

// The debug lines that one call writes.
int linesOf(const std::function<void()>& call)
{
    missingRecordLines = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countMissingRecordLines);
    call();
    qInstallMessageHandler(previous);
    return missingRecordLines;
}

class MissingRecordsTest : public UsageTest::TrackerDatabaseTest
{
protected:
    MissingRecordsTest() { activateInSetUp = false; }
};

TEST_F(MissingRecordsTest, QueriesAnswerTheMiss)
{
    EXPECT_FALSE(UsageTracker::isIdFree(2, 1));
    EXPECT_FALSE(UsageTracker::isIdFree(47, 1, 3));
    EXPECT_EQ(UsageTracker::peekNextFreeId(5), 0u);
    EXPECT_EQ(UsageTracker::nextFreeId(45, 1, true), 0);
    EXPECT_EQ(UsageTracker::nextObjectByNumber(2, Archive::INVALID_OBJECT),
              Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::findFixtureByNumber(1), Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::getFixtureNumber(1), Archive::INVALID_OBJECT);
    EXPECT_EQ(&UsageTracker::getReferences(5, 1, 5), &UsageTracker::emptyIdSet());
    EXPECT_FALSE(UsageTracker::isReferenced(34, 1));
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(5));
    EXPECT_FALSE(UsageTracker::isGuiFeatureAvailable(51));
}

TEST_F(MissingRecordsTest, WritesDoNothing)
{
    edit([] {
        EXPECT_EQ(UsageTracker::claimNextId(2, 4), 0u);
        EXPECT_EQ(UsageTracker::claimNextId(47, 3), 0u);
        UsageTracker::claimId(48, 3, true, 7);
        UsageTracker::releaseId(50, 3, 7);
        UsageTracker::registerNumberOwner(2, 4, 4);
        UsageTracker::forgetFixtureNumber(4);
        UsageTracker::forgetSceneNumber(4);
        UsageTracker::forgetStationNumber(4);
        UsageTracker::addReference(5, 1, 5, 2);
        UsageTracker::removeReference(5, 1, 5, 2);
    });
    UsageTracker::addGuiFeatureUsage(5);
    UsageTracker::removeGuiFeatureAvailable(5);
    EXPECT_EQ(Archive::objectCount(usageRecordArrayId, dbId), 0u);
}

TEST_F(MissingRecordsTest, EachCallLogsOneLine)
{
    Archive::EditTransaction transaction(dbId);
    EXPECT_EQ(linesOf([] { UsageTracker::claimNextId(2, 4); }), 1);
    EXPECT_EQ(linesOf([] { UsageTracker::releaseId(48, 3, 7); }), 1);
    EXPECT_EQ(linesOf([] { UsageTracker::isIdFree(45, 1); }), 1);
    EXPECT_EQ(linesOf([] { UsageTracker::removeReference(34, 1, 2, 3); }), 1);
    EXPECT_EQ(linesOf([] { UsageTracker::addGuiFeatureUsage(5); }), 1);
    // Kinds without a pool or a reference map have no record to miss.
    EXPECT_EQ(linesOf([] { UsageTracker::isIdFree(3, 1); }), 0);
    EXPECT_EQ(linesOf([] { UsageTracker::addReference(7, 1, 2, 3); }), 0);
}

TEST_F(MissingRecordsTest, AfterARolledBackActivation)
{
    {
        Archive::EditTransaction transaction(dbId);
        UsageTracker::ensureUsageRecords();
        transaction.abort();
    }
    EXPECT_EQ(Archive::objectCount(usageRecordArrayId, dbId), 0u);
    UsageTracker::addGuiFeatureUsage(5);
    EXPECT_FALSE(UsageTracker::isGuiFeatureUsed(5));
    edit([] { EXPECT_EQ(UsageTracker::claimNextId(6), 0u); });
}

} // namespace
