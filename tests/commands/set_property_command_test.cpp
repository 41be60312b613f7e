#include "project_database_test.h"

#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"

#include "model/project_profile.h"

#include <QUndoStack>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using ProfileCommand = SetPropertyCommand<ProjectProperties, ProjectProfile, const ProjectProfile&>;
using AudioCommand = SetPropertyCommand<ProjectProperties, bool, bool>;
using ColourCommand = SetPropertyCommand<Space, std::uint32_t, std::uint32_t>;
using SpaceNameCommand = SetPropertyCommand<Space, QString, const QString&>;

bitvector idsOf(std::initializer_list<Archive::ObjectId> ids)
{
    bitvector set;
    for (Archive::ObjectId id : ids) {
        if (set.size() <= id)
            set.resize(std::size_t(id) + 1);
        set.set(id);
    }
    return set;
}

class SetPropertyCommandTest : public CommandsTest::ProjectDatabaseTest
{
protected:
    std::unique_ptr<ColourCommand> colourCommand(const bitvector& ids, std::uint32_t colour,
                                                 bool mergeable = true, int mergeKey = -1)
    {
        return std::make_unique<ColourCommand>(ids, colour, &Space::getColour,
                                               QStringLiteral("Set Space Colour"),
                                               &Space::setColour, mergeable, mergeKey);
    }
    bool pushColour(const bitvector& ids, std::uint32_t colour, bool mergeable = true,
                    int mergeKey = -1)
    {
        auto command = colourCommand(ids, colour, mergeable, mergeKey);
        return manager.push(command);
    }
    std::vector<std::uint32_t> colours(const std::vector<Archive::ObjectId>& ids) const
    {
        std::vector<std::uint32_t> found;
        for (Archive::ObjectId id : ids)
            found.push_back(colourOf(id));
        return found;
    }
    QUndoStack& stack() { return manager.projectStack(); }

    TovikUndoManager manager;
};

TEST_F(SetPropertyCommandTest, AProfileRecordIsSetAndSwappedBackOnTheDatabase)
{
    const ProjectProfile before = properties()->getProjectProfile();
    ProjectProfile typed;
    typed.userName = QStringLiteral("Harbour Hall");
    typed.author = QStringLiteral("Ann");
    typed.notes = QStringLiteral("line one\nline two");

    auto command = std::make_unique<ProfileCommand>(
        ProjectProperties::singletonId, typed, &ProjectProperties::getProjectProfile,
        QStringLiteral("Set Profile"), &ProjectProperties::setProfile, false);
    ASSERT_TRUE(manager.push(command));
    EXPECT_EQ(properties()->getProjectProfile(), typed);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Profile"));

    stack().undo();
    EXPECT_EQ(properties()->getProjectProfile(), before);
    stack().redo();
    EXPECT_EQ(properties()->getProjectProfile(), typed);

    // The same record again changes nothing and leaves the history alone.
    auto same = std::make_unique<ProfileCommand>(
        ProjectProperties::singletonId, typed, &ProjectProperties::getProjectProfile,
        QStringLiteral("Set Profile"), &ProjectProperties::setProfile, false);
    EXPECT_FALSE(manager.push(same));
    EXPECT_NE(same, nullptr);
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().index(), 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SetPropertyCommandTest, APlainFlagRoundTrips)
{
    const bool before = properties()->timelineAudio();
    auto command = std::make_unique<AudioCommand>(
        ProjectProperties::singletonId, !before, &ProjectProperties::timelineAudio,
        QStringLiteral("Set Timeline Audio"), &ProjectProperties::setTimelineAudio, true);
    ASSERT_TRUE(manager.push(command));
    EXPECT_EQ(properties()->timelineAudio(), !before);
    stack().undo();
    EXPECT_EQ(properties()->timelineAudio(), before);
    stack().redo();
    EXPECT_EQ(properties()->timelineAudio(), !before);
}

TEST_F(SetPropertyCommandTest, CommandsThatChangeNothingAreRefused)
{
    const Archive::ObjectId a = addSpace(4);
    const Archive::ObjectId b = addSpace(4);
    struct Case
    {
        const char* name;
        bitvector ids;
    };
    const Case cases[] = {
        {"every object already holds the value", idsOf({a, b})},
        {"empty id set", bitvector()},
        {"only missing objects", idsOf({b + 40})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto command = colourCommand(c.ids, 4);
        EXPECT_TRUE(command->pendingValues().empty());
        EXPECT_FALSE(manager.push(command));
    }
    auto invalid = std::make_unique<ColourCommand>(Archive::INVALID_OBJECT, 9u, &Space::getColour,
                                                   QStringLiteral("Set Space Colour"),
                                                   &Space::setColour, true);
    EXPECT_FALSE(manager.push(invalid));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(colours({a, b}), (std::vector<std::uint32_t>{4, 4}));
}

TEST_F(SetPropertyCommandTest, AMixedSelectionRecordsOnlyTheObjectsThatDiffer)
{
    const std::vector<Archive::ObjectId> ids{addSpace(5), addSpace(3), addSpace(7)};
    auto command = colourCommand(idsOf({ids[0], ids[1], ids[2]}), 3);
    ASSERT_EQ(command->pendingValues().size(), 2u);
    EXPECT_EQ(command->pendingValues().count(ids[1]), 0u);
    ASSERT_TRUE(manager.push(command));
    EXPECT_EQ(colours(ids), (std::vector<std::uint32_t>{3, 3, 3}));

    // Someone else changes the skipped object; undo restores only the recorded ones.
    setColour(ids[1], 8);
    stack().undo();
    EXPECT_EQ(colours(ids), (std::vector<std::uint32_t>{5, 8, 7}));
    // Redo writes exactly what was current before the undo.
    stack().redo();
    EXPECT_EQ(colours(ids), (std::vector<std::uint32_t>{3, 8, 3}));
}

TEST_F(SetPropertyCommandTest, SuccessiveEditsMergeOnlyForTheSamePropertyObjectsAndKey)
{
    struct Case
    {
        const char* name;
        bool secondSameObjects;
        bool firstMergeable;
        bool secondMergeable;
        int firstKey;
        int secondKey;
        bool merges;
    };
    const Case cases[] = {
        {"same property and objects", true, true, true, -1, -1, true},
        {"different object sets", false, true, true, -1, -1, false},
        {"first not mergeable", true, false, true, -1, -1, false},
        {"second not mergeable", true, true, false, -1, -1, false},
        {"different merge keys", true, true, true, -1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack().clear();
        const Archive::ObjectId a = addSpace(1);
        const Archive::ObjectId b = addSpace(2);
        ASSERT_TRUE(pushColour(idsOf({a, b}), 10, c.firstMergeable, c.firstKey));
        ASSERT_TRUE(pushColour(c.secondSameObjects ? idsOf({a, b}) : idsOf({a}), 20,
                               c.secondMergeable, c.secondKey));
        EXPECT_EQ(stack().count(), c.merges ? 1 : 2);
        stack().undo();
        if (c.merges)
            EXPECT_EQ(colours({a, b}), (std::vector<std::uint32_t>{1, 2}));
        else
            EXPECT_EQ(colours({a, b}), (std::vector<std::uint32_t>{10, 10}));
        stack().redo();
        EXPECT_EQ(colours({a, b}),
                  (std::vector<std::uint32_t>{20, c.secondSameObjects ? 20u : 10u}));
    }
}

TEST_F(SetPropertyCommandTest, EditsDoNotMergeAcrossPropertiesOrWhenAnObjectWasSkipped)
{
    const Archive::ObjectId a = addSpace(1, QStringLiteral("A"));
    const Archive::ObjectId b = addSpace(6, QStringLiteral("B"));

    // Another property of the same class: a different instance and getter.
    ASSERT_TRUE(pushColour(idsOf({a, b}), 2));
    auto rename = std::make_unique<SpaceNameCommand>(
        idsOf({a, b}), QStringLiteral("Hall"), &Space::getUserName, QStringLiteral("Rename Space"),
        &Space::setUserName, true);
    ASSERT_TRUE(manager.push(rename));
    EXPECT_EQ(stack().count(), 2);

    // The first edit skips b (already 6); the second covers a and b.
    stack().clear();
    setColour(b, 6);
    ASSERT_TRUE(pushColour(idsOf({a, b}), 6));
    EXPECT_EQ(colours({a, b}), (std::vector<std::uint32_t>{6, 6}));
    ASSERT_TRUE(pushColour(idsOf({a, b}), 9));
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    stack().undo();
    EXPECT_EQ(colours({a, b}), (std::vector<std::uint32_t>{2, 6}));
}

TEST_F(SetPropertyCommandTest, AMergedCommandKeepsMerging)
{
    const Archive::ObjectId a = addSpace(1);
    for (std::uint32_t colour : {2u, 3u, 4u, 5u})
        ASSERT_TRUE(pushColour(idsOf({a}), colour));
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(colourOf(a), 1u);
    stack().redo();
    EXPECT_EQ(colourOf(a), 5u);
}

TEST_F(SetPropertyCommandTest, AFailedStepLeavesTheObjectsAndTheCommandInStep)
{
    const Archive::ObjectId a = addSpace(1);
    ASSERT_TRUE(pushColour(idsOf({a}), 2));
    {
        Archive::EditTransaction open(dbId);
        stack().undo();
        open.abort();
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), QStringLiteral("archive Set Space Colour command 13"));
    EXPECT_EQ(colourOf(a), 2u);
    // The stack counts the step as undone; the redo that follows has nothing to write.
    stack().redo();
    EXPECT_EQ(colourOf(a), 2u);
    stack().undo();
    EXPECT_EQ(colourOf(a), 1u);
    stack().redo();
    EXPECT_EQ(colourOf(a), 2u);
}

TEST_F(SetPropertyCommandTest, EditsOfTwoPropertiesOfOneInstanceDoNotMerge)
{
    // Colour and pixel matrix are both unsigned properties of a space: one template instance,
    // so the two commands share their id and only the getters tell them apart.
    const Archive::ObjectId a = addSpace(1);
    const std::uint32_t noMatrix = Archive::findObject<Space>(a, dbId)->getPixelMatrixId();
    ASSERT_NE(noMatrix, 77u);
    ASSERT_TRUE(pushColour(idsOf({a}), 2));
    auto matrix = std::make_unique<ColourCommand>(idsOf({a}), 77u, &Space::getPixelMatrixId,
                                                  QStringLiteral("Set Pixel Matrix"),
                                                  &Space::setPixelMatrixId, true);
    ASSERT_EQ(matrix->id(), colourCommand(idsOf({a}), 3)->id());
    ASSERT_TRUE(manager.push(matrix));
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    EXPECT_EQ(Archive::findObject<Space>(a, dbId)->getPixelMatrixId(), noMatrix);
    EXPECT_EQ(colourOf(a), 2u);
    stack().undo();
    EXPECT_EQ(colourOf(a), 1u);
}

TEST_F(SetPropertyCommandTest, AReportAfterTheCommitKeepsTheStepDone)
{
    // The edit has committed when the after-edit hook fails: the step stands, and undo and
    // redo go on swapping the values.
    const Archive::ObjectId a = addSpace(1);
    int calls = 0;
    ArchiveCommand::executedHook = [&calls] {
        if (calls++ == 0)
            throw std::runtime_error("hook");
    };
    const bool pushed = pushColour(idsOf({a}), 2);
    ArchiveCommand::executedHook = nullptr;
    ASSERT_TRUE(pushed);
    EXPECT_EQ(errors, (QStringList{QStringLiteral("other Set Space Colour command")}));
    EXPECT_EQ(colourOf(a), 2u);
    stack().undo();
    EXPECT_EQ(colourOf(a), 1u);
    stack().redo();
    EXPECT_EQ(colourOf(a), 2u);
}

TEST_F(SetPropertyCommandTest, AStepWhoseFirstRunFailedTakesNoMerge)
{
    const Archive::ObjectId a = addSpace(1);
    {
        Archive::EditTransaction open(dbId);
        ASSERT_TRUE(pushColour(idsOf({a}), 2));
        open.abort();
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(colourOf(a), 1u);
    ASSERT_TRUE(pushColour(idsOf({a}), 3));
    EXPECT_EQ(colourOf(a), 3u);
    // Undoing everything returns to the value from before both edits.
    while (stack().canUndo())
        stack().undo();
    EXPECT_EQ(colourOf(a), 1u);
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(SetPropertyCommandTest, ACleanStateBetweenTwoEditsKeepsThemApart)
{
    const Archive::ObjectId a = addSpace(1);
    ASSERT_TRUE(pushColour(idsOf({a}), 2));
    stack().setClean();
    ASSERT_TRUE(pushColour(idsOf({a}), 3));
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    EXPECT_EQ(colourOf(a), 2u);
    stack().undo();
    EXPECT_EQ(colourOf(a), 1u);
}

TEST_F(SetPropertyCommandTest, EveryCommandOfAnInstanceSharesOneIdAndKeepsItsText)
{
    // The id is drawn once per instance, whatever property a command sets, and never -1, so
    // the stack always offers a newer command of the instance for merging.
    const Archive::ObjectId a = addSpace(1);
    auto colour = colourCommand(idsOf({a}), 2);
    auto matrix = std::make_unique<ColourCommand>(idsOf({a}), 5u, &Space::getPixelMatrixId,
                                                  QStringLiteral("Set Pixel Matrix"),
                                                  &Space::setPixelMatrixId, false);
    auto rename = std::make_unique<SpaceNameCommand>(
        idsOf({a}), QStringLiteral("Hall"), &Space::getUserName, QStringLiteral("Rename Space"),
        &Space::setUserName, true);
    EXPECT_NE(colour->id(), -1);
    EXPECT_EQ(colour->id(), matrix->id());
    EXPECT_NE(colour->id(), rename->id());
    ASSERT_TRUE(manager.push(rename));
    stack().undo();
    stack().redo();
    EXPECT_EQ(stack().text(0), QStringLiteral("Rename Space"));
}

} // namespace
