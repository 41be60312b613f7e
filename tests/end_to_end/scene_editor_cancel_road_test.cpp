// A static scene edited in the program as main builds it and left with Cancel: with changes
// made, the program asks "Discard changes" through its own user interface; Discard leaves the
// editor with nothing kept, Cancel keeps the edit open.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"

#include "editor/icmy_editor.h"

#include "zelkor_core/rgb_data.h"

#include "commands/create_scene_command.h"
#include "commands/tovik_undo_manager.h"

#include "appengine/scene_editor_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "model/programming/scene.h"
#include "model/space_location.h"

#include "widgets/set_project_modified_event.h"
#include "widgets/tovik_gui.h"

#include "zelkor_core/app/zelkor_app.h"

#include <QAction>
#include <QColor>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace EndToEnd;

bool isRed(const QColor& colour)
{
    return colour.isValid() && colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}

struct CancelRoad : ::testing::Test
{
    void SetUp() override { presetNewProjectFixtureTypes({rgbType()}); }
};

TEST_F(CancelRoad, DiscardAnsweredLeavesTheEditorWithNothingKept)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 3, space);
    ASSERT_EQ(fixtures.size(), 3u);
    ASSERT_NE(road.editStaticScene(space, RGBData::fromRgb(255, 0, 0)), Archive::INVALID_OBJECT);
    ASSERT_TRUE(AppRun::waitUntil([&] {
        const auto shown = road.planColours(fixtures);
        return std::all_of(shown.begin(), shown.end(), isRed);
    }));
    SceneEditor* editor = engineSceneEditor(road.engine());
    ASSERT_FALSE(editor->undoStack().isClean());
    const int projectSteps = road.undo().projectStack().count();

    run.ui->messages.clear();
    run.ui->answers = {AppUserInterface::Discard};
    editor->cancelAction()->trigger();
    settle();

    ASSERT_EQ(run.ui->messages.size(), 1);
    EXPECT_EQ(run.ui->messages.front().title, QStringLiteral("Discard changes"));
    EXPECT_EQ(run.ui->messages.front().text,
              QStringLiteral("Do you want to discard the changes to the scene?"));
    EXPECT_EQ(editor->currentSceneId(), -1);
    EXPECT_TRUE(AppRun::waitUntil(
        [&] { return !road.engine().stateMachine().sceneEditor()->active(); }, 10000));
    EXPECT_EQ(road.undo().projectStack().count(), projectSteps);
    EXPECT_TRUE(AppRun::waitUntil([&] {
        const auto shown = road.planColours(fixtures);
        return std::none_of(shown.begin(), shown.end(), isRed);
    }));
}

TEST_F(CancelRoad, CancelAnsweredKeepsTheEditOpen)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    ASSERT_EQ(road.openSpaceWithFixtures(rgbType(), 2, space).size(), 2u);
    const std::uint32_t sceneId = road.editStaticScene(space, RGBData::fromRgb(255, 0, 0));
    ASSERT_NE(sceneId, Archive::INVALID_OBJECT);
    SceneEditor* editor = engineSceneEditor(road.engine());

    run.ui->messages.clear();
    run.ui->answers = {AppUserInterface::Cancel};
    editor->cancelAction()->trigger();
    settle();

    ASSERT_EQ(run.ui->messages.size(), 1);
    EXPECT_EQ(run.ui->messages.front().title, QStringLiteral("Discard changes"));
    EXPECT_EQ(editor->currentSceneId(), int(sceneId));
    EXPECT_TRUE(road.engine().stateMachine().sceneEditor()->active());
    EXPECT_FALSE(editor->undoStack().isClean());
    // Commit still ends the edit as one step.
    const int projectSteps = road.undo().projectStack().count();
    EXPECT_TRUE(road.commitEdit());
    EXPECT_EQ(road.undo().projectStack().count(), projectSteps + 1);
}

// What happens between opening a saved timeline scene in the editor, placing a preset in it and
// discarding.
struct DiscardMarkCase
{
    const char* name;
    bool saveWhileOpen;
    bool markOutsideDatabase;
    bool modifiedAfter;
};

class DiscardMarkRoad : public ::testing::TestWithParam<DiscardMarkCase>
{
protected:
    void SetUp() override { presetNewProjectFixtureTypes({rgbType()}); }
};

TEST_P(DiscardMarkRoad, TheTitleMarkAfterDiscardSaysWhetherTheFileHoldsTheProject)
{
    const DiscardMarkCase& given = GetParam();
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    ASSERT_EQ(road.openSpaceWithFixtures(rgbType(), 2, space).size(), 2u);
    const std::uint32_t sceneId = road.createTimelineScene(space);
    ASSERT_NE(sceneId, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    run.ui->savePath = folder.filePath(QStringLiteral("discard.quib"));
    ASSERT_TRUE(run.app->saveProject());
    settle();
    QAction* save = ZelkorApp::action(ZelkorApp::SaveAction);
    ASSERT_FALSE(run.app->mainWindow()->isWindowModified());
    ASSERT_FALSE(save->isEnabled());

    SceneEditor* editor = engineSceneEditor(road.engine());
    SceneEditorState* editing = road.engine().stateMachine().sceneEditor();
    editor->setCurrentScene(int(sceneId));
    ASSERT_TRUE(AppRun::waitUntil([&] { return editing->active(); }, 10000));
    ASSERT_TRUE(road.placePreset(QStringLiteral("Colour Sequence")));
    ASSERT_FALSE(editor->undoStack().isClean());
    EXPECT_TRUE(run.app->mainWindow()->isWindowModified());
    EXPECT_TRUE(save->isEnabled());
    if (given.saveWhileOpen) {
        ASSERT_TRUE(run.app->saveProject());
        settle();
        ASSERT_FALSE(run.app->mainWindow()->isWindowModified());
    }
    if (given.markOutsideDatabase) {
        postSetProjectModified();
        settle();
    }

    run.ui->answers = {AppUserInterface::Discard};
    editor->cancelAction()->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return !editing->active(); }, 10000));
    settle();
    EXPECT_EQ(run.app->mainWindow()->isWindowModified(), given.modifiedAfter);
    EXPECT_EQ(save->isEnabled(), given.modifiedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscardMarkRoad,
    ::testing::Values(DiscardMarkCase{"NothingInBetween", false, false, false},
                      // The saved file holds the discarded change.
                      DiscardMarkCase{"SavedWhileOpen", true, false, true},
                      DiscardMarkCase{"ChangedOutsideTheDatabase", false, true, true}),
    [](const ::testing::TestParamInfo<DiscardMarkCase>& info) { return info.param.name; });

} // namespace
