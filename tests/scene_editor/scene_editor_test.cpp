// The scene editor in a real engine: which scenes open and how, the mode and the selection it
// sets, the one-step commit, the discard that restores everything, the prompts on the ways out
// and the look steps of its own undo stack.
#include "scene_editor_project.h"

#include "widgets/scene/modify_editor_look_command.h"

#include "appengine/tovik_state_text.h"

#include "model/fixture.h"

#include "archive/object_access.h"

#include <gtest/gtest.h>

using namespace SceneEditorTest;

namespace {

class SceneEditorOpenTest : public SceneEditorProjectTest
{
};

TEST_F(SceneEditorOpenTest, NoSceneTheOffSceneAndUnknownIdsOpenNothing)
{
    QSignalSpy changes(&sceneEditor(), &SceneEditor::currentSceneChanged);
    for (int id : {-1, int(offScene), 99}) {
        sceneEditor().setCurrentScene(id);
        settle();
        EXPECT_EQ(sceneEditor().currentSceneId(), -1) << id;
    }
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(sceneState().active());
    EXPECT_EQ(undo().stacks().size(), 1u);
}

TEST_F(SceneEditorOpenTest, AStaticSceneOpensInTheModeWithItsFixturesSelected)
{
    EXPECT_EQ(sceneState().stateText()->title(), QStringLiteral("Editing "));
    QSignalSpy changes(&sceneEditor(), &SceneEditor::currentSceneChanged);
    open(staticScene);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), int(staticScene));
    EXPECT_TRUE(engine->stateMachine().editScene()->active());
    EXPECT_EQ(sceneState().stateText()->title(), QStringLiteral("Editing Evening"));
    EXPECT_TRUE(editor().hasLookProvider());
    EXPECT_EQ(sceneEditor().lookObjectId(), std::int32_t(staticLook));
    EXPECT_EQ(undo().activeStack(), &sceneEditor().undoStack());
    EXPECT_TRUE(sceneEditor().editableFixtures().test(fixture));
    EXPECT_TRUE(selection().selection(2).test(fixture));
    EXPECT_EQ(sceneEditor().editedSceneType(), std::optional<int>(Scene::Static));
    EXPECT_EQ(sceneEditor().spaceId(), 1);
    // Opening it again changes nothing.
    sceneEditor().setCurrentScene(int(staticScene));
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SceneEditorOpenTest, ATimelineSceneGivesTheEditorNoLook)
{
    open(timelineScene);
    EXPECT_EQ(sceneEditor().currentSceneId(), int(timelineScene));
    EXPECT_FALSE(editor().hasLookProvider());
    EXPECT_EQ(sceneEditor().lookObjectId(), -1);
    EXPECT_FALSE(selection().selection(2).any());
}

TEST_F(SceneEditorOpenTest, TheTimeScaleFollowsTheTimelinesLength)
{
    edit([] { Archive::ObjectPtr<Timeline>::edit(elementsTimeline)->setLength(8000); });
    open(timelineScene);
    TimescaleModel& scale = sceneEditor().timescaleModel();
    EXPECT_EQ(scale.length(), 8000);
    EXPECT_EQ(scale.visibleStart(), 0);
    EXPECT_EQ(scale.visibleEnd(), 8000);
    edit([] { Archive::ObjectPtr<Timeline>::edit(elementsTimeline)->setLength(20000); });
    EXPECT_EQ(scale.length(), 20000);
    EXPECT_EQ(scale.visibleEnd(), 20000);
}

TEST_F(SceneEditorOpenTest, ALookDeletedBeforeTheOpenStaysClosed)
{
    removeStaticLook();
    open(staticScene);
    EXPECT_EQ(sceneEditor().currentSceneId(), int(staticScene));
    EXPECT_FALSE(editor().hasLookProvider());
    EXPECT_EQ(sceneEditor().lookObjectId(), std::int32_t(staticLook));
    EXPECT_TRUE(sceneEditor().getLook().look() == nullptr);
}

class SceneEditorUndoTest : public SceneEditorProjectTest
{
};

TEST_F(SceneEditorUndoTest, ModificationsWithOneNumberAreOneStepThatRestoresTheLookBefore)
{
    open(staticScene);
    const Look before = [this] {
        Look look;
        editor().getLook(look);
        return look;
    }();
    setIntensity(65536);
    const int number = editor().sequenceNum();
    emit editor().lookModified(number);
    emit editor().lookModified(number);
    QUndoStack& stack = sceneEditor().undoStack();
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.text(0), QStringLiteral("Modify Scene"));
    Look after;
    editor().getLook(after);
    EXPECT_FALSE(after == before);
    stack.undo();
    Look undone;
    editor().getLook(undone);
    EXPECT_TRUE(undone == before);
    stack.redo();
    Look redone;
    editor().getLook(redone);
    EXPECT_TRUE(redone == after);
    // A static scene's look waits for the commit.
    EXPECT_TRUE(staticSceneLook().lkels.empty());
}

TEST_F(SceneEditorUndoTest, ACommitIsOneEditSceneStepThatUndoesTheWholeEdit)
{
    open(staticScene);
    setIntensity(65536);
    setIntensity(32768);
    const int before = projectStack().count();
    sceneState().commitAction()->trigger();
    settle();
    EXPECT_EQ(sceneEditor().currentSceneId(), -1);
    EXPECT_FALSE(sceneState().active());
    EXPECT_FALSE(editor().hasLookProvider());
    ASSERT_EQ(projectStack().count(), before + 1);
    EXPECT_EQ(projectTexts().last(), QStringLiteral("Edit Scene"));
    EXPECT_EQ(undo().activeStack(), &projectStack());
    EXPECT_FALSE(staticSceneLook().lkels.empty());
    projectStack().undo();
    settle();
    EXPECT_TRUE(staticSceneLook().lkels.empty());
    projectStack().redo();
    settle();
    EXPECT_FALSE(staticSceneLook().lkels.empty());
}

TEST_F(SceneEditorUndoTest, AnEditWithoutChangesLeavesNoStep)
{
    open(staticScene);
    const int before = projectStack().count();
    sceneState().commitAction()->trigger();
    settle();
    EXPECT_EQ(projectStack().count(), before);
    EXPECT_FALSE(sceneState().active());
}

TEST_F(SceneEditorUndoTest, ADynamicScenesLookIsWrittenAtOnceWithTag4095)
{
    // The timeline starts with the intensity at 0, so its look has content before and after.
    const std::uint32_t element = Archive::ConstObjectPtr<Fixture>::find(fixture)->elementIds()[0];
    edit([element] {
        Lkel lkel;
        lkel.setElementId(std::uint16_t(element));
        lkel.setParamIndex(0);
        lkel.setValue(0);
        Look look;
        look.appendLkel(lkel);
        Archive::ObjectPtr<Timeline>::edit(dynamicTimeline)->setLook(look);
    });
    const Look original = timelineLook(dynamicTimeline);
    open(dynamicScene);
    EXPECT_TRUE(editor().dynamicMode());
    builds.take();
    setIntensity(65536);
    const Look written = timelineLook(dynamicTimeline);
    ASSERT_FALSE(written.lkels.empty());
    for (const Lkel& lkel : written.lkels)
        EXPECT_EQ(lkel.getSourceNumber(), 4095);
    EXPECT_EQ(builds.take(), (std::set<std::uint32_t>{dynamicTimeline}));
    sceneState().commitAction()->trigger();
    settle();
    EXPECT_FALSE(editor().dynamicMode());
    EXPECT_EQ(projectTexts().last(), QStringLiteral("Edit Scene"));
    builds.take();
    // Undo and redo of the step rebuild the timeline.
    projectStack().undo();
    settle();
    EXPECT_TRUE(timelineLook(dynamicTimeline) == original);
    EXPECT_EQ(builds.take(), (std::set<std::uint32_t>{dynamicTimeline}));
    projectStack().redo();
    settle();
    EXPECT_EQ(builds.take(), (std::set<std::uint32_t>{dynamicTimeline}));
}

TEST_F(SceneEditorUndoTest, ADiscardRestoresEveryRecordedObject)
{
    open(dynamicScene);
    setIntensity(65536);
    // Any other change made during the edit goes back too.
    edit([] {
        Archive::ObjectPtr<Scene>::edit(timelineScene)->setUserName(QStringLiteral("Late"));
    });
    ui.answers = {AppUserInterface::Discard};
    sceneState().cancelAction()->trigger();
    settle();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Discard changes"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Do you want to discard the changes to the scene?"));
    EXPECT_FALSE(sceneState().active());
    EXPECT_TRUE(timelineLook(dynamicTimeline).lkels.empty());
    EXPECT_EQ(Archive::ConstObjectPtr<Scene>::find(timelineScene)->getUserName(),
              QStringLiteral("Evening"));
}

TEST_F(SceneEditorUndoTest, AFailedLookWriteAtTheCommitIsReported)
{
    open(staticScene);
    setIntensity(65536);
    removeStaticLook();
    sceneState().commitAction()->trigger();
    settle();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].icon, AppUserInterface::Warning);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("The look of the scene could not be saved."));
    // The removal made during the edit is still one step.
    EXPECT_EQ(projectTexts().last(), QStringLiteral("Edit Scene"));
}

class SceneEditorExitTest : public SceneEditorProjectTest
{
};

TEST_F(SceneEditorExitTest, CancelWithACleanStackAsksNothing)
{
    open(staticScene);
    QSignalSpy changes(&sceneEditor(), &SceneEditor::currentSceneChanged);
    sceneState().cancelAction()->trigger();
    settle();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(sceneState().active());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), -1);
    EXPECT_TRUE(sceneSelected(staticScene));
}

TEST_F(SceneEditorExitTest, CancelAnsweredWithCancelKeepsTheEdit)
{
    open(staticScene);
    setIntensity(65536);
    ui.answers = {AppUserInterface::Cancel};
    sceneState().cancelAction()->trigger();
    settle();
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(sceneState().active());
    EXPECT_EQ(sceneEditor().currentSceneId(), int(staticScene));
    EXPECT_EQ(sceneEditor().undoStack().count(), 1);
}

struct ExitCase
{
    const char* name;
    AppUserInterface::Button answer;
    bool stays;
    bool committed;
};

class SceneEditorExitAnswerTest : public SceneEditorProjectTest,
                                  public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(SceneEditorExitAnswerTest, ExitCurrentModeAsksCommitOrDiscard)
{
    const ExitCase& c = GetParam();
    open(staticScene);
    setIntensity(65536);
    QSignalSpy changes(&sceneEditor(), &SceneEditor::currentSceneChanged);
    const int before = projectStack().count();
    ui.answers = {c.answer};
    engine->stateMachine().postEvent(new ExitCurrentModeEvent);
    settle();
    settle();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("Unsaved changes"));
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Do you want to commit or discard the changes to the scene?"));
    EXPECT_EQ(ui.messages[0].buttons,
              (QList<AppUserInterface::Button>{AppUserInterface::Commit, AppUserInterface::Discard,
                                               AppUserInterface::Cancel}));
    EXPECT_EQ(sceneState().active(), c.stays);
    EXPECT_EQ(changes.count(), c.stays ? 0 : 1);
    EXPECT_EQ(projectStack().count(), before + (c.committed ? 1 : 0));
    EXPECT_EQ(staticSceneLook().lkels.empty(), !c.committed);
    if (!c.stays)
        EXPECT_TRUE(sceneSelected(staticScene));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SceneEditorExitAnswerTest,
    ::testing::Values(ExitCase{"Commit", AppUserInterface::Commit, false, true},
                      ExitCase{"Discard", AppUserInterface::Discard, false, false},
                      ExitCase{"Cancel", AppUserInterface::Cancel, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneEditorExitTest, ExitCurrentModeWithACleanStackLeavesAtOnce)
{
    open(timelineScene);
    QSignalSpy changes(&sceneEditor(), &SceneEditor::currentSceneChanged);
    engine->stateMachine().postEvent(new ExitCurrentModeEvent);
    settle();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(sceneState().active());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(sceneSelected(timelineScene));
    EXPECT_FALSE(sceneEditor().requestClose());
}

TEST_F(SceneEditorExitTest, AnotherSceneCommitsAnEditedOneSilently)
{
    open(staticScene);
    setIntensity(65536);
    const int before = projectStack().count();
    open(dynamicScene);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(projectStack().count(), before + 1);
    EXPECT_FALSE(staticSceneLook().lkels.empty());
    EXPECT_TRUE(sceneState().active());
    EXPECT_EQ(sceneEditor().currentSceneId(), int(dynamicScene));
    EXPECT_EQ(undo().activeStack(), &sceneEditor().undoStack());
}

TEST_F(SceneEditorExitTest, AnotherSceneDiscardsAnEditUndoneToTheStart)
{
    open(staticScene);
    setIntensity(65536);
    sceneEditor().undoStack().undo();
    const int before = projectStack().count();
    open(dynamicScene);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(projectStack().count(), before);
    EXPECT_TRUE(staticSceneLook().lkels.empty());
}

TEST_F(SceneEditorExitTest, LeavingTheModeAnotherWayDiscards)
{
    open(staticScene);
    setIntensity(65536);
    QSignalSpy changes(&sceneEditor(), &SceneEditor::currentSceneChanged);
    engine->stateMachine().postEvent(new DeactivateSceneEditorEvent);
    settle();
    EXPECT_EQ(sceneEditor().currentSceneId(), -1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(sceneSelected(staticScene));
    EXPECT_TRUE(staticSceneLook().lkels.empty());
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
