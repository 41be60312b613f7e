// The background image commands on a real project database with real PNG files: creation that
// imports a file once and keeps the image use counts of the resource manager in step through
// every undo and redo, deletion back into the former places of the stacking list, replacement
// with its tolerance, offsets and restacking around an anchor.
#include "canvas_project_test.h"

#include "commands/create_background_element_command.h"
#include "commands/delete_background_element_command.h"
#include "commands/offset_background_element_position_command.h"
#include "commands/replace_background_element_command.h"
#include "commands/set_background_element_z_order_command.h"

#include "archive/object_access.h"

namespace {

bitvector ids(std::initializer_list<std::uint32_t> list)
{
    bitvector set(300);
    for (std::uint32_t id : list)
        set.set(id);
    return set;
}

class BackgroundElementCommandsTest : public CanvasTest::CanvasProjectTest
{
protected:
    static std::vector<std::uint32_t> stacking() { return layout()->getBackgroundElementIds(); }

    static BackgroundElement value(const QString& path, const QPointF& position = QPointF(),
                                   double scale = 1.0)
    {
        BackgroundElement element;
        element.setImageName(path);
        element.setPosition(position);
        element.setScale(scale);
        return element;
    }
};

TEST_F(BackgroundElementCommandsTest, CreationImportsOnceAndUndoRedoKeepIdListAndCounts)
{
    const QString path = image("plan.png", QSize(40, 30));
    auto command =
        std::make_unique<CreateBackgroundElementCommand>(value(path, QPointF(5, 6), 2.0), 23, 0);
    auto* create = command.get();
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Create Background"));
    const std::uint32_t id = create->elementId();
    ASSERT_TRUE(element(id));
    const QUuid imageId = element(id)->getImageId();
    EXPECT_FALSE(imageId.isNull());
    EXPECT_EQ(element(id)->getImageName(), path);
    EXPECT_EQ(element(id)->getPosition(), QPointF(5, 6));
    EXPECT_EQ(element(id)->getScale(), 2.0);
    EXPECT_EQ(resources()->count(), 1);
    EXPECT_EQ(imageUses(imageId), 1);
    EXPECT_EQ(stacking(), std::vector<std::uint32_t>{id});
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(id).ownerKind, 23u);

    for (int round = 0; round < 2; ++round) {
        stack().undo();
        EXPECT_FALSE(element(id));
        EXPECT_TRUE(stacking().empty());
        // The import is undone with the rest: the resource manager is back as it was.
        EXPECT_EQ(imageUses(imageId), -1);
        EXPECT_EQ(resources()->count(), 0);
        EXPECT_EQ(UsageTracker::getBackgroundElementOwner(id).ownerKind, Archive::INVALID_OBJECT);
        stack().redo();
        ASSERT_TRUE(element(id));
        EXPECT_EQ(stacking(), std::vector<std::uint32_t>{id});
        EXPECT_EQ(imageUses(imageId), 1);
        EXPECT_EQ(resources()->count(), 1);
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(BackgroundElementCommandsTest, CreatingWithAKnownImageTakesOneMoreUse)
{
    const std::uint32_t first = placeImage(image("shared.png", QSize(8, 8)), QPointF());
    const QUuid imageId = element(first)->getImageId();
    BackgroundElement second = *element(first);
    auto command = std::make_unique<CreateBackgroundElementCommand>(second, 23, 0);
    auto* create = command.get();
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(element(create->elementId())->getImageId(), imageId);
    EXPECT_EQ(imageUses(imageId), 2);
    stack().undo();
    EXPECT_EQ(imageUses(imageId), 1);
}

TEST_F(BackgroundElementCommandsTest, AProjectTemplateBackgroundJoinsTheProjectList)
{
    auto command =
        std::make_unique<CreateBackgroundElementCommand>(value(image("t.png", QSize(4, 4))), 0, 0);
    auto* create = command.get();
    ASSERT_TRUE(push(std::move(command)));
    const auto properties =
        Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId);
    EXPECT_EQ(properties->layoutTemplate().backgroundElementIds,
              std::vector<std::uint32_t>{create->elementId()});
    EXPECT_TRUE(stacking().empty());
}

TEST_F(BackgroundElementCommandsTest, AFullProjectRefusesWithTheCapacityMessage)
{
    edit([] {
        for (int i = 0; i < 300; ++i)
            PendaxOperations::createBackgroundElement();
    });
    EXPECT_FALSE(push(std::make_unique<CreateBackgroundElementCommand>(
        value(image("x.png", QSize(4, 4))), 23, 0)));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(
        ui.messages[0].text,
        QStringLiteral("There is insufficient capacity to create these background elements."));
    EXPECT_EQ(Archive::objectCount(51), 300u);
}

TEST_F(BackgroundElementCommandsTest, DeletedElementsComeBackInTheirPlaces)
{
    const std::uint32_t a = placeImage(image("a.png", QSize(4, 4)), QPointF());
    const std::uint32_t b = placeImage(image("b.png", QSize(5, 4)), QPointF());
    const std::uint32_t c = placeImage(image("c.png", QSize(6, 4)), QPointF());
    const QUuid imageA = element(a)->getImageId();
    const QUuid imageC = element(c)->getImageId();
    ASSERT_TRUE(push(std::make_unique<DeleteBackgroundElementCommand>(ids({a, c}))));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Delete Background"));
    EXPECT_FALSE(element(a));
    EXPECT_FALSE(element(c));
    EXPECT_EQ(stacking(), std::vector<std::uint32_t>{b});
    EXPECT_EQ(imageUses(imageA), 0);
    EXPECT_EQ(imageUses(imageC), 0);
    stack().undo();
    EXPECT_EQ(stacking(), (std::vector<std::uint32_t>{a, b, c}));
    EXPECT_EQ(imageUses(imageA), 1);
    EXPECT_EQ(imageUses(imageC), 1);
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(a).ownerKind, 23u);
    stack().redo();
    EXPECT_EQ(stacking(), std::vector<std::uint32_t>{b});
    EXPECT_EQ(imageUses(imageA), 0);
}

TEST_F(BackgroundElementCommandsTest, AnIdListedTwiceLeavesTheListEntirelyAndComesBackTwice)
{
    const std::uint32_t a = placeImage(image("a.png", QSize(4, 4)), QPointF());
    const std::uint32_t b = placeImage(image("b.png", QSize(5, 4)), QPointF());
    edit([&] { Archive::ObjectPtr<Layout>::edit(0)->setBackgroundElementIds({a, b, a}); });
    ASSERT_TRUE(push(std::make_unique<DeleteBackgroundElementCommand>(ids({a}))));
    EXPECT_EQ(stacking(), std::vector<std::uint32_t>{b});
    stack().undo();
    EXPECT_EQ(stacking(), (std::vector<std::uint32_t>{a, b, a}));
}

TEST_F(BackgroundElementCommandsTest, IdsWithoutAnElementAreSkippedOrRefused)
{
    const std::uint32_t a = placeImage(image("a.png", QSize(4, 4)), QPointF());
    EXPECT_FALSE(push(std::make_unique<DeleteBackgroundElementCommand>(ids({7, 299}))));
    EXPECT_FALSE(push(std::make_unique<DeleteBackgroundElementCommand>(bitvector())));
    ASSERT_TRUE(push(std::make_unique<DeleteBackgroundElementCommand>(ids({a, 7}))));
    EXPECT_TRUE(stacking().empty());
    EXPECT_FALSE(
        push(std::make_unique<OffsetBackgroundElementPositionCommand>(ids({7}), QPointF(1, 1))));
    EXPECT_FALSE(push(std::make_unique<ReplaceBackgroundElementCommand>(7, BackgroundElement())));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(BackgroundElementCommandsTest, ReplacementExchangesImageAndCountsAndKeepsItsTolerance)
{
    const std::uint32_t id = placeImage(image("old.png", QSize(4, 4)), QPointF(1, 2), 0.5);
    const QUuid oldImage = element(id)->getImageId();

    BackgroundElement nearly = *element(id);
    nearly.setScale(0.5 + 1e-13);
    EXPECT_FALSE(push(std::make_unique<ReplaceBackgroundElementCommand>(id, nearly)));

    const QString newPath = image("new.png", QSize(9, 9));
    ASSERT_TRUE(push(
        std::make_unique<ReplaceBackgroundElementCommand>(id, value(newPath, QPointF(3, 4), 2.0))));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Background"));
    const QUuid newImage = element(id)->getImageId();
    EXPECT_FALSE(newImage.isNull());
    EXPECT_NE(newImage, oldImage);
    EXPECT_EQ(element(id)->getImageName(), newPath);
    EXPECT_EQ(element(id)->getScale(), 2.0);
    EXPECT_EQ(imageUses(oldImage), 0);
    EXPECT_EQ(imageUses(newImage), 1);
    stack().undo();
    EXPECT_EQ(element(id)->getImageId(), oldImage);
    EXPECT_EQ(element(id)->getScale(), 0.5);
    EXPECT_EQ(imageUses(oldImage), 1);
    EXPECT_EQ(imageUses(newImage), 0);
    stack().redo();
    EXPECT_EQ(element(id)->getImageId(), newImage);
    EXPECT_EQ(imageUses(newImage), 1);
    EXPECT_EQ(resources()->count(), 2);
}

TEST_F(BackgroundElementCommandsTest, OffsetsMoveEverySelectedElementAndZeroRecordsAll)
{
    const std::uint32_t a = placeImage(image("a.png", QSize(4, 4)), QPointF(1, 1));
    const std::uint32_t b = placeImage(image("b.png", QSize(5, 4)), QPointF(-3, 2));
    auto zero = std::make_unique<OffsetBackgroundElementPositionCommand>(ids({a, b}), QPointF());
    EXPECT_EQ(zero->pendingPositions().size(), 2u);
    ASSERT_TRUE(push(std::move(zero)));
    EXPECT_EQ(element(a)->getPosition(), QPointF(1, 1));

    ASSERT_TRUE(push(
        std::make_unique<OffsetBackgroundElementPositionCommand>(ids({a, b}), QPointF(10, -5))));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Background Image Position"));
    EXPECT_EQ(element(a)->getPosition(), QPointF(11, -4));
    EXPECT_EQ(element(b)->getPosition(), QPointF(7, -3));
    stack().undo();
    EXPECT_EQ(element(a)->getPosition(), QPointF(1, 1));
    EXPECT_EQ(element(b)->getPosition(), QPointF(-3, 2));
}

TEST_F(BackgroundElementCommandsTest, RestackingGathersTheSelectionAroundTheAnchor)
{
    std::vector<std::uint32_t> e;
    for (const char* name : {"0.png", "1.png", "2.png", "3.png", "4.png", "5.png"})
        e.push_back(placeImage(image(QString::fromLatin1(name), QSize(4, 4)), QPointF()));
    const std::vector<std::uint32_t> before = stacking();

    struct Case
    {
        std::vector<std::uint32_t> selected;
        std::uint32_t anchor;
        std::vector<std::uint32_t> expected;
    };
    // Raised to an anchor above both: adjacent just before it, in their former order.
    const std::vector<Case> cases = {
        {{e[1], e[3]}, e[5], {e[0], e[2], e[4], e[1], e[3], e[5]}},
        // Lowered to an anchor below both: they take the anchor's place.
        {{e[2], e[4]}, e[1], {e[0], e[2], e[4], e[1], e[3], e[5]}},
        // An anchor not in the list stands for the place after the last element.
        {{e[0], e[2]}, 250, {e[1], e[3], e[4], e[5], e[0], e[2]}},
    };
    for (const Case& c : cases) {
        bitvector selected(300);
        for (std::uint32_t id : c.selected)
            selected.set(id);
        ASSERT_TRUE(push(std::make_unique<SetBackgroundElementZOrderCommand>(selected, c.anchor)));
        EXPECT_EQ(stack().undoText(), QStringLiteral("Set Background Image Z Order"));
        EXPECT_EQ(stacking(), c.expected);
        stack().undo();
        EXPECT_EQ(stacking(), before);
    }
    // Already gathered before the anchor: nothing changes, nothing is pushed.
    EXPECT_FALSE(
        push(std::make_unique<SetBackgroundElementZOrderCommand>(ids({e[3], e[4]}), e[5])));
    // An element without an owner keeps no list.
    EXPECT_FALSE(push(std::make_unique<SetBackgroundElementZOrderCommand>(ids({299}), e[0])));
}

} // namespace

namespace {

TEST_F(BackgroundElementCommandsTest, AFailedStepLeavesTheProjectAndIsSkippedOnTheWayBack)
{
    const std::uint32_t id = placeImage(image("old.png", QSize(4, 4)), QPointF(1, 2));
    const QUuid oldImage = element(id)->getImageId();
    ASSERT_TRUE(push(std::make_unique<ReplaceBackgroundElementCommand>(
        id, value(image("new.png", QSize(6, 6)), QPointF(3, 4)))));
    const QUuid newImage = element(id)->getImageId();

    // Without its resource manager the project cannot take the undo: it is rolled back.
    const auto manager = resources();
    edit([&] { Archive::removeObject(37, manager); });
    stack().undo();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(element(id)->getImageId(), newImage);
    edit([&] {
        Archive::ObjectId resourcesId = PendaxProjectResourceManager::fixedId;
        Archive::addObject(37, resourcesId,
                           Archive::ObjectPtr<PendaxProjectResourceManager>(
                               std::shared_ptr<PendaxProjectResourceManager>(manager->clone())));
    });
    // The project already holds what the redo would write: the redo changes nothing.
    stack().redo();
    EXPECT_EQ(element(id)->getImageId(), newImage);
    EXPECT_EQ(element(id)->getPosition(), QPointF(3, 4));
    stack().undo();
    EXPECT_EQ(element(id)->getImageId(), oldImage);
    EXPECT_EQ(element(id)->getPosition(), QPointF(1, 2));
    EXPECT_EQ(imageUses(oldImage), 1);
    EXPECT_EQ(imageUses(newImage), 0);
    EXPECT_EQ(errors.size(), 1);
}

} // namespace
