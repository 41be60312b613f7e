// Spaces created, copied and deleted with their numbers, pixel matrices, samplers, usage
// records, integration properties and schedule-view entries.
#include "operations_project.h"
#include "space_test_database.h"

#include "operations/integration_services.h"
#include "operations/space_operations.h"
#include "operations/timeline_rebuild_queue.h"

#include "model/fixture_sampler.h"
#include "model/pixel_matrix.h"
#include "model/programming/schedule_view_state.h"

#include <string>
#include <vector>

namespace {

using SpaceTest::idsOf;
using SpaceTest::noSpace;
using SpaceTest::rectangleOutline;
using SpaceTest::spaceBits;

// Records the calls the operations make on the integration services.
class RecordingIntegrations : public PendaxOperations::SpaceIntegrationProperties,
                              public PendaxOperations::IntegrationBindingCleanUp
{
public:
    void addSpace(std::uint32_t spaceId) override
    {
        calls.push_back("add " + std::to_string(spaceId));
    }
    void removeSpace(std::uint32_t spaceId) override
    {
        calls.push_back("remove " + std::to_string(spaceId));
    }
    void resetUnavailableIntegrationKinds() override { calls.push_back("reset"); }
    void removeScenesFromIntegrationBindings(const bitvector&) override
    {
        calls.push_back("scenes");
    }

    std::vector<std::string> calls;
};

class SpaceOperationsTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        PendaxOperations::SpaceIntegrationProperties::setInstance(&integrations);
        PendaxOperations::IntegrationBindingCleanUp::setInstance(&integrations);
        edit([&] {
            root =
                PendaxOperations::createSpace(QPointF(), rectangleOutline(0, 0, 100, 100), noSpace);
        });
        integrations.calls.clear();
    }

    void TearDown() override
    {
        PendaxOperations::SpaceIntegrationProperties::setInstance(nullptr);
        PendaxOperations::IntegrationBindingCleanUp::setInstance(nullptr);
        ProjectDatabaseTest::TearDown();
    }

    std::uint32_t create(std::uint32_t parent, const QPointF& position = QPointF(1, 2))
    {
        std::uint32_t id = noSpace;
        edit([&] {
            id = PendaxOperations::createSpace(position, rectangleOutline(0, 0, 10, 10), parent);
        });
        return id;
    }

    RecordingIntegrations integrations;
    std::uint32_t root = noSpace;
};

TEST_F(SpaceOperationsTest, NewSpaceOwnsMatrixAndSamplerUnderOneId)
{
    const std::uint32_t id = create(root, QPointF(5, 6));
    const auto created = space(id);
    ASSERT_TRUE(created);
    const std::uint32_t samplerId = created->getPixelMatrixId();
    ASSERT_NE(samplerId, noSpace);
    EXPECT_TRUE(Archive::ConstObjectPtr<PixelMatrix>::find(samplerId));
    EXPECT_TRUE(Archive::ConstObjectPtr<FixtureSampler>::find(samplerId));
    EXPECT_EQ(Archive::ConstObjectPtr<PixelMatrix>::find(samplerId)->getSize(), QSize(50, 50));
    EXPECT_EQ(UsageTracker::findPixelMatrixOwner(samplerId), (std::uint64_t(id) << 32) | 45u);
    EXPECT_EQ(idsOf(UsageTracker::getSubSpaces(root, {0, false})), (std::set<std::uint32_t>{id}));
    EXPECT_EQ(created->getLocation(), SpaceLocation(root, QPointF(5, 6)));
    EXPECT_EQ(created->getOutline().size(), 5u);
    EXPECT_EQ(created->userId().number(), 2u);
    EXPECT_TRUE(created->getUserName().isEmpty());
    EXPECT_EQ(created->getColour(), 0u);
    EXPECT_EQ(integrations.calls, (std::vector<std::string>{"add " + std::to_string(id)}));
}

TEST_F(SpaceOperationsTest, CopiesMapParentsToCopiesOrNone)
{
    const std::uint32_t parent = create(root);
    const std::uint32_t child = create(parent, QPointF(3, 3));
    edit([&] {
        auto named = Archive::ObjectPtr<Space>::edit(child);
        named->setUserName(QStringLiteral("Stage"));
        named->setColour(0xFF00FF);
    });
    integrations.calls.clear();
    std::map<std::uint32_t, std::uint32_t> both, alone;
    edit([&] { both = PendaxOperations::copySpaces(spaceBits({parent, child})); });
    edit([&] { alone = PendaxOperations::copySpaces(spaceBits({child})); });
    ASSERT_EQ(both.size(), 2u);
    const auto childCopy = space(both.at(child));
    EXPECT_EQ(childCopy->getLocation(), SpaceLocation(both.at(parent), QPointF(3, 3)));
    EXPECT_EQ(childCopy->getUserName(), QStringLiteral("Stage"));
    EXPECT_EQ(childCopy->getColour(), 0xFF00FFu);
    EXPECT_NE(childCopy->userId().number(), space(child)->userId().number());
    // The root was not copied: the parent's copy stands alone.
    EXPECT_EQ(space(both.at(parent))->getLocation().spaceId, noSpace);
    EXPECT_EQ(space(alone.at(child))->getLocation().spaceId, noSpace);
    // Each copy owns a new matrix and a sampler copied under that id.
    const std::uint32_t copiedSampler = childCopy->getPixelMatrixId();
    EXPECT_NE(copiedSampler, space(child)->getPixelMatrixId());
    EXPECT_TRUE(Archive::ConstObjectPtr<FixtureSampler>::find(copiedSampler));
    EXPECT_EQ(UsageTracker::findPixelMatrixOwner(copiedSampler) >> 32, both.at(child));
    EXPECT_EQ(idsOf(UsageTracker::getSubSpaces(both.at(parent), {0, false})),
              (std::set<std::uint32_t>{both.at(child)}));
    EXPECT_EQ(integrations.calls.size(), 3u);
}

TEST_F(SpaceOperationsTest, CopyOfSpaceWithoutSamplerOwnsNone)
{
    std::uint32_t bare = 0, copy = 0;
    edit([&] { bare = placeSpace(20, root, rectangleOutline(0, 0, 5, 5)); });
    const std::uint32_t matrices = Archive::objectCount(8);
    edit([&] { copy = PendaxOperations::copySpace(bare); });
    EXPECT_EQ(space(copy)->getPixelMatrixId(), noSpace);
    EXPECT_EQ(Archive::objectCount(8), matrices);
}

TEST_F(SpaceOperationsTest, DeleteFreesNumberAndRemovesWhatItOwns)
{
    const std::uint32_t id = create(root);
    const std::uint32_t number = space(id)->userId().number();
    const std::uint32_t samplerId = space(id)->getPixelMatrixId();
    edit([&] {
        Archive::ObjectId viewId = ScheduleViewState::singletonId;
        auto view = Archive::ObjectPtr<ScheduleViewState>::create();
        view->setSpaceVisible(id, true);
        view->setSpaceVisible(root, true);
        Archive::addObject(35, viewId, view);
    });
    integrations.calls.clear();
    TimelineBuilder::OperationsMap operations;
    edit([&] { PendaxOperations::deleteSpace(id, operations); });
    EXPECT_FALSE(space(id));
    EXPECT_TRUE(UsageTracker::isIdFree(45, number));
    EXPECT_FALSE(Archive::ConstObjectPtr<PixelMatrix>::find(samplerId));
    EXPECT_FALSE(Archive::ConstObjectPtr<FixtureSampler>::find(samplerId));
    EXPECT_EQ(UsageTracker::findPixelMatrixOwner(samplerId), ~std::uint64_t(0));
    EXPECT_TRUE(UsageTracker::getSubSpaces(root, {0, false}).none());
    const auto view =
        Archive::ConstObjectPtr<ScheduleViewState>::find(ScheduleViewState::singletonId);
    EXPECT_FALSE(view->isSpaceVisible(id));
    EXPECT_TRUE(view->isSpaceVisible(root));
    EXPECT_EQ(integrations.calls,
              (std::vector<std::string>{"remove " + std::to_string(id), "reset"}));
}

TEST_F(SpaceOperationsTest, DeleteWithoutSamplerOrViewStateRemovesNoMatrix)
{
    edit([&] { placeSpace(21, root, rectangleOutline(0, 0, 5, 5)); });
    const std::uint32_t matrices = Archive::objectCount(8);
    const std::uint32_t samplers = Archive::objectCount(49);
    TimelineBuilder::OperationsMap operations;
    edit([&] { PendaxOperations::deleteSpaces(spaceBits({21}), operations); });
    EXPECT_FALSE(space(21));
    EXPECT_EQ(Archive::objectCount(8), matrices);
    EXPECT_EQ(Archive::objectCount(49), samplers);
}

TEST_F(SpaceOperationsTest, WithoutIntegrationServicesNothingIsCalled)
{
    PendaxOperations::SpaceIntegrationProperties::setInstance(nullptr);
    PendaxOperations::IntegrationBindingCleanUp::setInstance(nullptr);
    const std::uint32_t id = create(root);
    TimelineBuilder::OperationsMap operations;
    edit([&] { PendaxOperations::deleteSpace(id, operations); });
    EXPECT_TRUE(integrations.calls.empty());
}

} // namespace

namespace {

using OperationsTest::codesOf;
using OperationsTest::elementOn;
using OperationsTest::keyOf;
using OperationsTest::timeCode;

class SpaceTimelineCollectionTest : public OperationsTest::ProjectTest
{
protected:
    void TearDown() override
    {
        PendaxOperations::setTimelineRebuildQueue(nullptr);
        ProjectTest::TearDown();
    }
};

TEST_F(SpaceTimelineCollectionTest, CollectsTheElementsThatPlayEachSpace)
{
    const Archive::ObjectId first = addTimeline();
    const Archive::ObjectId second = addTimeline();
    addElement(first, elementOn(1, {keyOf(22, 3)}), 100, 400);
    addElement(second, elementOn(1, {keyOf(22, 4), keyOf(22, 300)}), 1000, 2000);
    addElement(second, elementOn(1, {keyOf(22, 9)}), 3000, 4000);

    using Codes = std::set<std::uint32_t>;
    TimelineBuilder::OperationsMap operations;
    PendaxOperations::collectSpaceTimelineOperations(3, operations);
    ASSERT_EQ(operations.size(), 1u);
    EXPECT_EQ(codesOf(operations.at(first)), (Codes{timeCode(2, 100), timeCode(2, 400)}));

    operations.clear();
    PendaxOperations::collectSpaceMaskTimelineOperations(SpaceTest::spaceBits({3, 4, 5}),
                                                         operations);
    EXPECT_EQ(codesOf(operations.at(second)), (Codes{timeCode(2, 1000), timeCode(2, 2000)}));
    EXPECT_EQ(operations.size(), 2u);

    std::vector<TimelineBuilder::OperationsMap> queued;
    PendaxOperations::setTimelineRebuildQueue(
        [&](TimelineBuilder::OperationsMap& map) { queued.push_back(map); });
    PendaxOperations::rebuildSpaceTimelines(9);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(codesOf(queued[0].at(second)), (Codes{timeCode(2, 3000), timeCode(2, 4000)}));
}

} // namespace

namespace {

TEST_F(SpaceTimelineCollectionTest, DeletingASpaceTakesItsRowsOutOfTimelines)
{
    std::uint32_t spaceId = Archive::INVALID_OBJECT;
    edit([&] {
        spaceId = PendaxOperations::createSpace(QPointF(), SpaceTest::rectangleOutline(0, 0, 9, 9),
                                                Archive::INVALID_OBJECT);
    });
    const Archive::ObjectId only = addTimeline();
    const Archive::ObjectId shared = addTimeline();
    addElement(only, elementOn(1, {keyOf(22, spaceId)}), 0, 500);
    const std::uint32_t kept =
        addElement(shared, elementOn(1, {keyOf(22, spaceId), keyOf(22, 7)}), 1000, 1500);
    TimelineBuilder::OperationsMap operations;
    edit([&] { PendaxOperations::deleteSpace(spaceId, operations); });
    EXPECT_EQ(Archive::ConstObjectPtr<Timeline>::find(only)->getElementCount(), 0u);
    const auto sharedTimeline = Archive::ConstObjectPtr<Timeline>::find(shared);
    ASSERT_EQ(sharedTimeline->getElementCount(), 1u);
    EXPECT_EQ(sharedTimeline->getElement(kept).linkedRows, (std::set<FixOrGroupKey>{keyOf(22, 7)}));
    EXPECT_EQ(operations.count(only), 1u);
    EXPECT_EQ(operations.count(shared), 1u);
    EXPECT_TRUE(UsageTracker::getTargetElements(keyOf(22, spaceId)).empty());
}

} // namespace
