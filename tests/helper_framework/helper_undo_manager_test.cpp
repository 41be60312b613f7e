#include "commands/project_database_test.h"

#include "widgets/util/helper/helper_undo_manager.h"

#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "archive/edit_recordings.h"

#include "zelkor_widgets/archive_command.h"

#include "support/settings_sandbox.h"

#include <QAction>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using ColourCommand = SetPropertyCommand<Space, std::uint32_t, std::uint32_t>;

// A helper scope on an engine with the real undo manager and a project database.
class HelperUndoManagerTest : public CommandsTest::ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        CommandsTest::ProjectDatabaseTest::SetUp();
        registerUndoEngineServices();
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        undo = engineUndoManager(*engine);
        ASSERT_NE(undo, nullptr);
        a = addSpace(1);
        b = addSpace(2);
    }
    void TearDown() override
    {
        engine.reset();
        EngineServiceFactories::clearAll();
        CommandsTest::ProjectDatabaseTest::TearDown();
    }

    // An edit the way pages make them: a command pushed through the application's manager.
    void setColour(Archive::ObjectId id, std::uint32_t colour)
    {
        bitvector ids(std::size_t(id) + 1);
        ids.set(id);
        auto command = std::make_unique<ColourCommand>(ids, colour, &Space::getColour,
                                                       QStringLiteral("Set Space Colour"),
                                                       &Space::setColour, false);
        ASSERT_TRUE(undo->push(command));
    }
    std::vector<std::uint32_t> colours() const { return {colourOf(a), colourOf(b)}; }
    QUndoStack& projectStack() { return undo->projectStack(); }

    std::unique_ptr<TovikAppEngine> engine;
    TovikUndoManager* undo = nullptr;
    Archive::ObjectId a = Archive::INVALID_OBJECT;
    Archive::ObjectId b = Archive::INVALID_OBJECT;
};

TEST_F(HelperUndoManagerTest, AFreshScopeIsInactiveAndNotCurrent)
{
    HelperUndoManager scope(*engine);
    EXPECT_FALSE(scope.isActive());
    EXPECT_FALSE(scope.isPaused());
    EXPECT_FALSE(scope.isCurrentStack());
    EXPECT_FALSE(scope.canUndo());
    EXPECT_TRUE(scope.text().isEmpty());
    EXPECT_TRUE(scope.name().isEmpty());
    EXPECT_EQ(scope.undoStack().count(), 0);

    QWidget widget;
    scope.addActionsTo(&widget);
    EXPECT_EQ(widget.actions(), (QList<QAction*>{undo->undoAction(), undo->redoAction()}));
}

TEST_F(HelperUndoManagerTest, FinishingWithoutChangesLeavesNoUndoStep)
{
    HelperUndoManager scope(*engine);
    scope.setText(QStringLiteral("Create a new project"));
    scope.begin();
    EXPECT_TRUE(scope.isActive());
    EXPECT_TRUE(scope.isCurrentStack());
    EXPECT_EQ(undo->activeStack(), &scope.undoStack());
    EXPECT_FALSE(scope.canUndo());
    scope.finish(HelperLeaveReason::Finish);
    EXPECT_FALSE(scope.isActive());
    EXPECT_EQ(undo->activeStack(), &projectStack());
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(HelperUndoManagerTest, FinishingFoldsEveryEditIntoOneStepNamedAfterTheHelper)
{
    std::vector<int> afterCalls;
    HelperUndoManager scope(*engine);
    scope.setText(QStringLiteral("Set Location"));
    scope.setAfterApply([&afterCalls](const Archive::EditUndoData* data) {
        afterCalls.push_back(data && !data->isEmpty() ? 1 : 0);
    });
    scope.begin();
    setColour(a, 10);
    setColour(b, 20);
    setColour(a, 30);
    EXPECT_TRUE(scope.canUndo());
    EXPECT_EQ(scope.undoStack().count(), 3);
    scope.undoStack().undo();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{10, 20}));
    scope.undoStack().redo();
    scope.undoStack().undo();
    EXPECT_EQ(projectStack().count(), 0);

    scope.finish(HelperLeaveReason::Finish);
    EXPECT_EQ(scope.undoStack().count(), 0);
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().undoText(), QStringLiteral("Set Location"));
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{10, 20}));
    EXPECT_EQ(afterCalls, (std::vector<int>{1}));

    undo->undoAction()->trigger();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    undo->redoAction()->trigger();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{10, 20}));
    EXPECT_EQ(afterCalls, (std::vector<int>{1, 1, 1}));
}

TEST_F(HelperUndoManagerTest, CancellingRestoresTheProjectAndKeepsTheHistory)
{
    setColour(a, 5);
    ASSERT_EQ(projectStack().count(), 1);
    HelperUndoManager scope(*engine);
    scope.begin();
    setColour(a, 6);
    setColour(b, 7);
    scope.finish(HelperLeaveReason::Cancel);
    EXPECT_FALSE(scope.isActive());
    EXPECT_EQ(scope.undoStack().count(), 0);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{5, 2}));
    EXPECT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().index(), 1);
    // The step from before the helper still undoes.
    projectStack().undo();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(HelperUndoManagerTest, BackRevertsLikeCancel)
{
    HelperUndoManager scope(*engine);
    scope.begin();
    setColour(b, 9);
    scope.finish(HelperLeaveReason::Back);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(undo->stacks().size(), 1u);
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(HelperUndoManagerTest, HomeRevertsAndRecordsAfresh)
{
    HelperUndoManager scope(*engine);
    scope.setText(QStringLiteral("Page"));
    scope.begin();
    setColour(a, 11);
    scope.finish(HelperLeaveReason::Home);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(scope.undoStack().count(), 0);
    EXPECT_TRUE(scope.isActive());
    EXPECT_TRUE(scope.isCurrentStack());

    setColour(b, 12);
    scope.finish(HelperLeaveReason::Next);
    ASSERT_EQ(projectStack().count(), 1);
    projectStack().undo();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    projectStack().redo();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 12}));
}

TEST_F(HelperUndoManagerTest, APageScopeFoldsOntoItsHelperAndTheHelperRevertsEverything)
{
    HelperUndoManager helper(*engine);
    helper.begin();
    setColour(a, 3);
    HelperUndoManager page(*engine);
    page.setText(QStringLiteral("Profile"));
    page.begin();
    EXPECT_FALSE(helper.isCurrentStack());
    setColour(b, 4);
    setColour(b, 5);
    page.finish(HelperLeaveReason::Next);
    EXPECT_TRUE(helper.isCurrentStack());
    ASSERT_EQ(helper.undoStack().count(), 2);
    EXPECT_EQ(helper.undoStack().undoText(), QStringLiteral("Profile"));
    // The page's step undoes inside the helper.
    helper.undoStack().undo();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{3, 2}));
    helper.undoStack().redo();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{3, 5}));

    helper.cancel();
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(undo->stacks().size(), 1u);
}

TEST_F(HelperUndoManagerTest, APausedPageScopeCollectsSubPagesUntilItEnds)
{
    HelperUndoManager helper(*engine);
    helper.begin();
    HelperUndoManager page(*engine);
    page.begin();
    setColour(a, 7);
    page.setPaused(true);
    EXPECT_TRUE(page.isPaused());
    page.finish(HelperLeaveReason::Next);
    page.begin();
    EXPECT_EQ(helper.undoStack().count(), 0);
    EXPECT_EQ(undo->activeStack(), &page.undoStack());

    // A sub-page shown meanwhile edits through the stack on top.
    setColour(b, 8);
    page.resume();
    page.finish(HelperLeaveReason::Back);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(helper.undoStack().count(), 0);
    EXPECT_TRUE(helper.isCurrentStack());
    helper.finish(HelperLeaveReason::Cancel);
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(HelperUndoManagerTest, DestroyingAnOpenScopeCancelsItAndTheApplicationStaysUsable)
{
    {
        HelperUndoManager scope(*engine);
        scope.begin();
        setColour(a, 40);
    }
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(undo->stacks().size(), 1u);
    EXPECT_EQ(undo->activeStack(), &projectStack());
    {
        // Paused for sub-pages when the helper went away.
        HelperUndoManager scope(*engine);
        scope.begin();
        setColour(b, 41);
        scope.setPaused(true);
    }
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{1, 2}));
    {
        HelperUndoManager never(*engine);
        never.setPaused(true);
    }
    setColour(a, 42);
    EXPECT_EQ(projectStack().count(), 1);
    // No recording is left open.
    EXPECT_THROW(Archive::stopRecordingEdits(), Archive::archive_exception);
}

TEST_F(HelperUndoManagerTest, AFailedRevertIsReportedWithTheNameAndClosesTheRecording)
{
    Archive::startRecordingEdits();
    HelperUndoManager scope(*engine);
    scope.setName(QStringLiteral("Set Location"));
    scope.begin();
    setColour(a, 50);
    {
        Archive::EditTransaction open(dbId);
        scope.cancel();
        open.abort();
    }
    EXPECT_EQ(errors, (QStringList{QStringLiteral("archive Set Location 13")}));
    EXPECT_FALSE(scope.isActive());
    EXPECT_EQ(undo->stacks().size(), 1u);
    // The enclosing recording is the one left open, and it saw the edit.
    const Archive::EditUndoData outer = Archive::stopRecordingEdits();
    EXPECT_FALSE(outer.isEmpty());
    EXPECT_THROW(Archive::stopRecordingEdits(), Archive::archive_exception);
}

TEST_F(HelperUndoManagerTest, AScopeStaysCurrentWhileTheManagerIsDisabled)
{
    HelperUndoManager scope(*engine);
    undo->setEnabled(false);
    scope.begin();
    EXPECT_TRUE(scope.isCurrentStack());
    scope.finish(HelperLeaveReason::Cancel);
    EXPECT_EQ(undo->stacks().size(), 1u);
    undo->setEnabled(true);
    EXPECT_EQ(undo->activeStack(), &projectStack());
}

TEST_F(HelperUndoManagerTest, TheFoldedStepCallsTheBeforeHookOnlyOnReplays)
{
    std::vector<std::vector<std::uint32_t>> seenBefore;
    HelperUndoManager scope(*engine);
    scope.setText(QStringLiteral("Set Locale"));
    scope.setBeforeApply([this, &seenBefore](const Archive::EditUndoData* data) {
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->isEmpty());
        seenBefore.push_back(colours());
    });
    scope.begin();
    setColour(a, 60);
    scope.finish(HelperLeaveReason::Next);
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_TRUE(seenBefore.empty());
    projectStack().undo();
    projectStack().redo();
    // Each call comes before its replay, so it still sees the project as it was.
    EXPECT_EQ(seenBefore, (std::vector<std::vector<std::uint32_t>>{{60, 2}, {1, 2}}));
    EXPECT_EQ(colours(), (std::vector<std::uint32_t>{60, 2}));
}

// The project's modified mark, as the application sets it from every executed step: a helper
// left with its edits kept marks the project once, one left without them leaves it unmarked,
// also after edits undone inside it and after a nested page scope folded into it.
struct ModifiedMarkCase
{
    const char* name;
    HelperLeaveReason reason;
    bool nestedPage;
    int marks;
};

class HelperModifiedMarkTest : public HelperUndoManagerTest,
                               public ::testing::WithParamInterface<ModifiedMarkCase>
{
protected:
    void SetUp() override
    {
        HelperUndoManagerTest::SetUp();
        ArchiveCommand::executedHook = [this] { ++marks; };
    }
    void TearDown() override
    {
        ArchiveCommand::executedHook = nullptr;
        HelperUndoManagerTest::TearDown();
    }
    int marks = 0;
};

TEST_P(HelperModifiedMarkTest, MarksTheProjectOnlyForKeptEdits)
{
    const ModifiedMarkCase& test = GetParam();
    HelperUndoManager scope(*engine);
    scope.setText(QStringLiteral("Configure outputs"));
    scope.begin();
    setColour(a, 70);
    setColour(b, 71);
    scope.undoStack().undo();
    if (test.nestedPage) {
        HelperUndoManager page(*engine);
        page.begin();
        setColour(b, 72);
        page.finish(HelperLeaveReason::Next);
    }
    EXPECT_EQ(marks, 0) << "no mark while the helper may still drop its edits";
    scope.finish(test.reason);
    EXPECT_EQ(marks, test.marks);
    // Steps after the helper mark the project again.
    setColour(a, 73);
    EXPECT_EQ(marks, test.marks + 1);
}

const ModifiedMarkCase modifiedMarkCases[] = {
    {"Finish", HelperLeaveReason::Finish, false, 1},
    {"FinishAfterAPage", HelperLeaveReason::Finish, true, 1},
    {"Cancel", HelperLeaveReason::Cancel, false, 0},
    {"CancelAfterAPage", HelperLeaveReason::Cancel, true, 0},
    {"Back", HelperLeaveReason::Back, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, HelperModifiedMarkTest, ::testing::ValuesIn(modifiedMarkCases),
                         [](const ::testing::TestParamInfo<ModifiedMarkCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
