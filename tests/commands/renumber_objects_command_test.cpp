// Renumbering: the group instance with its pool, merging and space-group rebuilds, the template
// used directly for spaces, and refusals of numbers taken or outside the pool.
#include "edit_commands_project.h"

#include "commands/renumber_objects_command.h"
#include "commands/set_group_number_command.h"

#include "model/programming/scene.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "archive/archive_exception.h"

#include <QStringList>

// Every member of the six instances compiles.
template class RenumberObjectsCommand<Fixture>;
template class RenumberObjectsCommand<Group>;
template class RenumberObjectsCommand<Space>;
template class RenumberObjectsCommand<TagSet>;
template class RenumberObjectsCommand<Tag>;
template class RenumberObjectsCommand<Scene>;

namespace {

constexpr Archive::ArrayId groupKind = 5;

class RenumberObjectsCommandTest : public CommandsTest::EditCommandsProject
{
protected:
    bool setNumber(Archive::ObjectId group, std::uint32_t number)
    {
        return push(std::make_unique<SetGroupNumberCommand>(group, number));
    }
    static bool isFree(std::uint32_t number) { return UsageTracker::isIdFree(groupKind, number); }
};

TEST_F(RenumberObjectsCommandTest, AGroupTakesAFreeNumberAndUndoGivesTheOldOneBack)
{
    const Archive::ObjectId a = addGroup(40);
    const Archive::ObjectId b = addGroup(41);
    EXPECT_FALSE(setNumber(a, 40)) << "its own number";
    EXPECT_FALSE(setNumber(a, 41)) << "another group's number";
    EXPECT_EQ(stack().count(), 0);

    ASSERT_TRUE(setNumber(a, 45));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Group Number"));
    EXPECT_EQ(groupNumber(a), 45u);
    EXPECT_FALSE(isFree(45));
    EXPECT_TRUE(isFree(40));
    stack().undo();
    EXPECT_EQ(groupNumber(a), 40u);
    EXPECT_TRUE(isFree(45));
    EXPECT_FALSE(isFree(40));
    stack().redo();
    EXPECT_EQ(groupNumber(a), 45u);
    EXPECT_EQ(groupNumber(b), 41u);
}

TEST_F(RenumberObjectsCommandTest, NumbersOutsideThePoolAndMissingGroupsAreRefused)
{
    const Archive::ObjectId a = addGroup(40);
    for (const std::uint32_t number : {100000u, 100001u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(setNumber(a, number));
    }
    EXPECT_FALSE(setNumber(a + 50, 60));
    EXPECT_FALSE(setNumber(Archive::INVALID_OBJECT, 60));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(groupNumber(a), 40u);
}

TEST_F(RenumberObjectsCommandTest, AStoredNumberAboveThePoolIsReplacedWithoutHarm)
{
    // A damaged archive can hold such a number; it is never looked up in the pool's bits.
    const Archive::ObjectId a = addGroup(40);
    edit([&] {
        auto group = Archive::editObject<Group>(a);
        UserObjectId userId = group->userId();
        userId.setNumber(250000);
        group->setUserId(userId);
    });
    ASSERT_TRUE(setNumber(a, 46));
    EXPECT_EQ(groupNumber(a), 46u);
    stack().undo();
    EXPECT_EQ(groupNumber(a), 250000u);
}

TEST_F(RenumberObjectsCommandTest, SuccessiveNumbersOfOneGroupMergeIntoOneStep)
{
    const Archive::ObjectId a = addGroup(40);
    for (const std::uint32_t number : {50u, 51u, 52u})
        ASSERT_TRUE(setNumber(a, number));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(groupNumber(a), 52u);
    stack().undo();
    EXPECT_EQ(groupNumber(a), 40u);
    for (const std::uint32_t number : {50u, 51u, 52u})
        EXPECT_TRUE(isFree(number)) << number;
    stack().redo();
    EXPECT_EQ(groupNumber(a), 52u);
    EXPECT_TRUE(isFree(40));
}

TEST_F(RenumberObjectsCommandTest, OtherGroupsAndACleanStateKeepTheStepsApart)
{
    const Archive::ObjectId a = addGroup(40);
    const Archive::ObjectId b = addGroup(41);
    ASSERT_TRUE(setNumber(a, 50));
    ASSERT_TRUE(setNumber(b, 51));
    EXPECT_EQ(stack().count(), 2);

    stack().clear();
    ASSERT_TRUE(setNumber(a, 60));
    stack().setClean();
    ASSERT_TRUE(setNumber(a, 61));
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    EXPECT_EQ(groupNumber(a), 60u);
    stack().undo();
    EXPECT_EQ(groupNumber(a), 50u);
}

TEST_F(RenumberObjectsCommandTest, ASpaceGroupQueuesTheTimelinesOfEveryGroupOfItsSpace)
{
    const Archive::ObjectId space = addSpace(0, QPointF(), QPolygonF(QRectF(0, 0, 100, 100)));
    const Archive::ObjectId other = addSpace(0, QPointF(), QPolygonF(QRectF(0, 0, 100, 100)));
    const Archive::ObjectId renumbered = addGroup(40, Group::Space, space);
    const Archive::ObjectId sibling = addGroup(41, Group::Space, space);
    const Archive::ObjectId elsewhere = addGroup(42, Group::Space, other);
    const Archive::ObjectId plain = addGroup(43);
    const Archive::ObjectId first = addTimelinePlaying(FixOrGroupKey::group(renumbered));
    const Archive::ObjectId second = addTimelinePlaying(FixOrGroupKey::group(sibling));
    addTimelinePlaying(FixOrGroupKey::group(elsewhere));
    addTimelinePlaying(FixOrGroupKey::group(plain));
    takeBuilt();

    const std::set<std::uint32_t> both{std::uint32_t(first), std::uint32_t(second)};
    ASSERT_TRUE(setNumber(renumbered, 50));
    EXPECT_EQ(takeBuilt(), both);
    stack().undo();
    EXPECT_EQ(takeBuilt(), both);
    stack().redo();
    EXPECT_EQ(takeBuilt(), both);

    ASSERT_TRUE(setNumber(plain, 53));
    EXPECT_TRUE(takeBuilt().empty());
    stack().undo();
    EXPECT_TRUE(takeBuilt().empty());
}

TEST_F(RenumberObjectsCommandTest, ASpaceIsRenumberedWithTheCallersText)
{
    const Archive::ObjectId space = addSpace(0, QPointF(), QPolygonF(QRectF(0, 0, 10, 10)));
    const std::uint32_t before = Archive::findObject<Space>(space)->userId().number();
    const std::uint32_t wanted = before + 7;
    ASSERT_TRUE(UsageTracker::isIdFree(45, wanted));
    ASSERT_TRUE(push(std::make_unique<RenumberObjectsCommand<Space>>(
        space, wanted, QStringLiteral("Set Space Number"))));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Space Number"));
    EXPECT_EQ(Archive::findObject<Space>(space)->userId().number(), wanted);
    EXPECT_FALSE(UsageTracker::isIdFree(45, wanted));
    stack().undo();
    EXPECT_EQ(Archive::findObject<Space>(space)->userId().number(), before);
    EXPECT_TRUE(UsageTracker::isIdFree(45, wanted));
}

TEST_F(RenumberObjectsCommandTest, AGroupGoneBeforeTheStepRollsBackAndKeepsThePool)
{
    QStringList errors;
    ArchiveCommand::archiveErrorHandler = [&errors](const QString& what,
                                                    const Archive::archive_exception& error) {
        errors << QStringLiteral("%1 %2").arg(what).arg(error.code);
    };
    const Archive::ObjectId a = addGroup(40);
    auto command = std::make_unique<SetGroupNumberCommand>(a, 47);
    ASSERT_TRUE(command->prepare());
    edit([&] { Archive::removeObject(5, Archive::findCurrentObject(5, a)); });
    ASSERT_TRUE(manager.push(static_cast<QUndoCommand*>(command.release())));
    ArchiveCommand::archiveErrorHandler = nullptr;
    EXPECT_EQ(errors, QStringList{QStringLiteral("Set Group Number command 32")});
    EXPECT_TRUE(isFree(47));
    EXPECT_FALSE(isFree(40));
}

} // namespace
