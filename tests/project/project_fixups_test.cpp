// The fix-up driver: which steps run for which archive version, in which order, and that a
// failing step leaves the stored project as it was, with nothing written to the log.
#include "fixup_test_project.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_sampler.h"
#include "model/group.h"
#include "model/pixel_matrix.h"

#include "archive/archive_exception.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

std::vector<int> allStepsBut(const std::set<int>& left)
{
    std::vector<int> steps;
    for (int step = 0; step < fixupStepCount; ++step)
        if (left.count(step) == 0)
            steps.push_back(step);
    return steps;
}

std::vector<int> stepsRunningAt(quint16 version)
{
    std::vector<int> steps;
    for (int step = 0; step < fixupStepCount; ++step)
        if (fixupStepRuns(step, version))
            steps.push_back(step);
    return steps;
}

const std::vector<int> currentVersionSteps = {0, 9, 17, 24, 25, 26, 28, 34, 35, 40, 43, 44, 47, 48};

struct VersionSteps
{
    quint16 version;
    std::vector<int> steps;
};

// The steps of the versions at the limits of the table's conditions.
const VersionSteps versionSteps[] = {
    {738, currentVersionSteps},
    {737, currentVersionSteps},
    {736, {0, 9, 17, 19, 24, 25, 26, 28, 34, 35, 40, 43, 44, 47, 48}},
    {730, {0, 9, 17, 19, 20, 24, 25, 26, 28, 34, 35, 40, 43, 44, 47, 48}},
    {309, {0,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22,
           23, 24, 25, 26, 27, 28, 29, 33, 34, 35, 40, 43, 44, 46, 47, 48}},
    {300, {0,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22,
           23, 24, 25, 26, 27, 28, 29, 32, 33, 34, 35, 40, 43, 44, 46, 47, 48}},
    {299, allStepsBut({2, 3, 5, 21, 30, 36, 37, 38, 39, 41, 42, 45, 49})},
    {101, allStepsBut({2, 3, 5, 30, 36, 37, 38, 41})},
    {100, allStepsBut({2, 5, 30, 36, 37, 38, 41})},
    {85, allStepsBut({2, 5, 30, 36, 37, 38, 41})},
    {84, allStepsBut({2, 5, 30, 36, 37, 41})},
    {64, allStepsBut({2, 5, 30, 36, 37})},
    // The actions of 62 and 63 name their page by id, as those up to 58 do.
    {63, allStepsBut({2, 5, 30, 36})},
    {62, allStepsBut({2, 5, 30})},
    {59, allStepsBut({2, 5, 30, 36, 37})},
    {54, allStepsBut({2, 5, 30, 36})},
    {53, allStepsBut({2, 5, 30})},
    {35, allStepsBut({2, 5})},
    {33, allStepsBut({5})},
    {1, allStepsBut({5})},
};

TEST(FixupStepTableTest, VersionsRunTheStepsOfTheirConditions)
{
    for (const VersionSteps& row : versionSteps)
        EXPECT_EQ(stepsRunningAt(row.version), row.steps) << "version " << row.version;
    EXPECT_FALSE(fixupStepRuns(-1, 1));
    EXPECT_FALSE(fixupStepRuns(fixupStepCount, 1));
}

class FixupDriverTest : public FixupProjectTest
{
};

TEST_F(FixupDriverTest, StepsRunInTableOrderAsTheTableSays)
{
    for (const quint16 version : {quint16(738), quint16(300), quint16(299), quint16(1)})
        EXPECT_EQ(fixup(version), stepsRunningAt(version)) << "version " << version;
}

QtMessageHandler previousHandler = nullptr;
int loggedMessages = 0;

void countMessage(QtMsgType, const QMessageLogContext&, const QString&)
{
    ++loggedMessages;
}

TEST_F(FixupDriverTest, AnOldProjectIsFixedUpWithoutLogging)
{
    auto fixture = Archive::ObjectPtr<Fixture>::create();
    fixture->setEffectOrder(0);
    const Archive::ObjectId fixtureId = addCommitted(fixture);
    addCommitted(Archive::ObjectPtr<FixtureInstance>::create(fixtureId, QPointF(0, 0),
                                                             FixtureInstanceSettings()));
    loggedMessages = 0;
    previousHandler = qInstallMessageHandler(countMessage);
    fixup(1);
    qInstallMessageHandler(previousHandler);
    EXPECT_EQ(loggedMessages, 0);
    EXPECT_EQ(committed<Fixture>(fixtureId)->effectOrder(), 1u);
}

TEST_F(FixupDriverTest, ALateFailureLeavesTheProjectAsStored)
{
    // Step 19 repairs the fixture's effect place, then step 20 makes the group a space group
    // and fails on adding its sampler under the taken id 0.
    auto fixture = Archive::ObjectPtr<Fixture>::create();
    fixture->setEffectOrder(0);
    const Archive::ObjectId fixtureId = addCommitted(fixture);
    auto instance = Archive::ObjectPtr<FixtureInstance>::create(fixtureId, QPointF(0, 0),
                                                                FixtureInstanceSettings());
    instance->setLocation(SpaceLocation(4, QPointF(0, 0)));
    addCommitted(instance);
    auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
    group->insertMember(FixOrGroupKey::fixture(fixtureId), -1);
    const Archive::ObjectId groupId = addCommitted(group, 10);
    addCommitted(Archive::ObjectPtr<FixtureSampler>::create(), 0);

    std::vector<int> steps;
    {
        Archive::EditTransaction transaction(dbId);
        try {
            fixupProject(dbId, 695, legacy, projectFolder, nullptr, library, services,
                         [&steps](int step) { steps.push_back(step); });
            ADD_FAILURE() << "no error";
        } catch (const Archive::archive_exception&) {
        }
    }
    EXPECT_EQ(steps.back(), 20);
    EXPECT_EQ(Archive::ConstObjectPtr<Fixture>::find(fixtureId, dbId)->effectOrder(), 0u);
    EXPECT_TRUE(Archive::ConstObjectPtr<Group>::find(groupId, dbId)->isOrdinary());
    EXPECT_EQ(Archive::objectCount(getArrayIdForType<PixelMatrix>(), dbId), 0u);
}

} // namespace
