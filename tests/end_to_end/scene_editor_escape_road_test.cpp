// A static scene edited in the program as main builds it and left with Escape: with changes
// made, the program asks "Unsaved changes"; Commit keeps the edit as one step and, as every way
// out of the editor does, selects the edited scene again.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"

#include "zelkor_core/rgb_data.h"

#include "commands/tovik_undo_manager.h"

#include "appengine/scene_editor_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "model/fixture.h"
#include "model/programming/scene.h"

#include "archive/object_access.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

struct EscapeRoad : ::testing::Test
{
    void SetUp() override { presetNewProjectFixtureTypes({rgbType()}); }
};

TEST_F(EscapeRoad, CommitAnsweredSelectsTheEditedSceneAgain)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    ASSERT_EQ(road.openSpaceWithFixtures(rgbType(), 3, space).size(), 3u);
    const std::uint32_t sceneId = road.editStaticScene(space, RGBData::fromRgb(255, 0, 0));
    ASSERT_NE(sceneId, Archive::INVALID_OBJECT);
    SceneEditor* editor = engineSceneEditor(road.engine());
    ASSERT_FALSE(editor->undoStack().isClean());
    const int projectSteps = road.undo().projectStack().count();

    run.ui->messages.clear();
    run.ui->answers = {AppUserInterface::Commit};
    road.engine().stateMachine().postEvent(new ExitCurrentModeEvent);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return !road.engine().stateMachine().sceneEditor()->active(); }, 10000));
    settle(300);

    ASSERT_EQ(run.ui->messages.size(), 1);
    EXPECT_EQ(run.ui->messages.front().title, QStringLiteral("Unsaved changes"));
    EXPECT_EQ(editor->currentSceneId(), -1);
    EXPECT_EQ(road.undo().projectStack().count(), projectSteps + 1);
    TovikSelectionManager* selection = engineSelectionManager(road.engine());
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->selectedCount(getArrayIdForType<Scene>()), 1u);
    EXPECT_EQ(selection->selectedCount(getArrayIdForType<Fixture>()), 0u);
}

} // namespace
