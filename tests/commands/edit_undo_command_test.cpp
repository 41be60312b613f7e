#include "project_database_test.h"

#include "commands/edit_undo_command.h"
#include "commands/generic_command.h"
#include "commands/tovik_undo_manager.h"

#include "archive/edit_recordings.h"

#include <QAction>
#include <QUndoStack>

#include <memory>
#include <string>
#include <vector>

namespace {

using CommandsTest::ProjectDatabaseTest;

TEST(GenericCommand, DoRunsOnPushAndRedoUndoOnEachStep)
{
    std::vector<std::string> calls;
    QUndoStack stack;
    auto* command = new GenericCommand(
        QStringLiteral("Draw"), [&calls] { calls.push_back("do"); },
        [&calls] { calls.push_back("undo"); });
    EXPECT_EQ(command->childCount(), 1);
    EXPECT_TRUE(command->prepare());
    stack.push(command);
    EXPECT_EQ(calls, (std::vector<std::string>{"do"}));
    stack.undo();
    stack.redo();
    stack.undo();
    EXPECT_EQ(calls, (std::vector<std::string>{"do", "undo", "do", "undo"}));
    EXPECT_EQ(stack.undoText(), QString());
    EXPECT_EQ(stack.redoText(), QStringLiteral("Draw"));
}

class EditUndoCommandTest : public ProjectDatabaseTest
{
protected:
    // The hooks' calls: "before" or "after" with the undo state seen through the manager's
    // stack (the index after the call).
    std::unique_ptr<EditUndoCommand> makeCommand(Archive::EditUndoData data)
    {
        auto command = std::make_unique<EditUndoCommand>();
        command->setUndoData(std::move(data));
        command->setText(QStringLiteral("Edit Scene"));
        command->setBeforeHook([this](const Archive::EditUndoData* undoData) {
            hooks.push_back(std::string("before") +
                            (undoData && !undoData->isEmpty() ? "" : " empty"));
        });
        command->setAfterHook([this](const Archive::EditUndoData* undoData) {
            hooks.push_back(std::string("after") +
                            (undoData && !undoData->isEmpty() ? "" : " empty"));
        });
        return command;
    }

    TovikUndoManager manager;
    std::vector<std::string> hooks;
};

TEST_F(EditUndoCommandTest, AnEmptyRecordingIsRefused)
{
    Archive::startRecordingEdits();
    auto command = makeCommand(Archive::stopRecordingEdits());
    EXPECT_FALSE(command->prepare());
    EXPECT_FALSE(manager.push(command));
    EXPECT_NE(command, nullptr);
    EXPECT_EQ(manager.projectStack().count(), 0);
    EXPECT_TRUE(hooks.empty());

    auto blank = std::make_unique<EditUndoCommand>();
    EXPECT_EQ(blank->text(), QString());
    EXPECT_FALSE(manager.push(blank));
}

TEST_F(EditUndoCommandTest, RecordedEditsBecomeOneStepThatSwapsTheProject)
{
    const Archive::ObjectId kept = addSpace(10);
    Archive::startRecordingEdits();
    setColour(kept, 11);
    setColour(kept, 12);
    const Archive::ObjectId created = addSpace(20);
    auto command = makeCommand(Archive::stopRecordingEdits());

    ASSERT_TRUE(manager.push(command));
    EXPECT_EQ(manager.undoAction()->text(), QStringLiteral("Undo Edit Scene"));
    // The push changes nothing: the edits are already in the project.
    EXPECT_EQ(colourOf(kept), 12u);
    EXPECT_TRUE(spaceExists(created));
    EXPECT_EQ(hooks, (std::vector<std::string>{"after"}));

    manager.projectStack().undo();
    EXPECT_EQ(colourOf(kept), 10u);
    EXPECT_FALSE(spaceExists(created));
    manager.projectStack().redo();
    EXPECT_EQ(colourOf(kept), 12u);
    EXPECT_TRUE(spaceExists(created));
    EXPECT_EQ(colourOf(created), 20u);
    manager.projectStack().undo();
    EXPECT_EQ(colourOf(kept), 10u);
    EXPECT_FALSE(spaceExists(created));
    EXPECT_EQ(hooks, (std::vector<std::string>{"after", "before", "after", "before", "after",
                                               "before", "after"}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(EditUndoCommandTest, AFailedReplayKeepsTheStepUsable)
{
    const Archive::ObjectId space = addSpace(1);
    Archive::startRecordingEdits();
    setColour(space, 2);
    auto command = makeCommand(Archive::stopRecordingEdits());
    command->setAfterHook({});
    ASSERT_TRUE(manager.push(command));

    // An open transaction on the thread makes the step fail before it changes anything.
    {
        Archive::EditTransaction open(dbId);
        manager.projectStack().undo();
        open.abort();
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(), QStringLiteral("archive Edit Scene command 13"));
    EXPECT_EQ(colourOf(space), 2u);

    // The stack moved on regardless; redoing and undoing again works with the kept data.
    manager.projectStack().redo();
    EXPECT_EQ(colourOf(space), 2u);
    manager.projectStack().undo();
    EXPECT_EQ(colourOf(space), 1u);
    manager.projectStack().redo();
    EXPECT_EQ(colourOf(space), 2u);
}

} // namespace
