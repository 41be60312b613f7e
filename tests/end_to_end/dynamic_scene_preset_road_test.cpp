// A dynamic scene placed with the scene painter's command in the program as main builds it: the
// editor opens with the scene's preset selected, so the properties panel shows the preset card,
// and a template chosen there changes the scene's effect as one step the user can undo.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "property_models/panels/scene_editor_properties_widget.h"

#include "widgets/scene/preset/preset_template_editor_widget.h"
#include "widgets/scene/preset/tovik_preset_template_element_editor.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/tovik_timeline_el_editor.h"
#include "widgets/tovik_gui.h"

#include "programming/presets/library.h"

#include "model/programming/scene.h"
#include "model/programming/timeline_el.h"

#include <QStackedWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

TEST(DynamicScenePresetRoad, ANewDynamicSceneShowsItsPresetAndTakesAnotherTemplate)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    ASSERT_EQ(road.openSpaceWithFixtures(rgbType(), 3, space).size(), 3u);

    ASSERT_NE(road.createScene(Scene::Dynamic, space), Archive::INVALID_OBJECT);
    settle();
    SceneEditor* editor = engineSceneEditor(road.engine());
    TovikTimelineElEditor& elements = editor->elementEditor();
    ASSERT_EQ(elements.selection().count(), 1u);
    const std::uint32_t element = std::uint32_t(elements.selection().find_first());

    auto* panel = run.app->mainWindow()->findChild<SceneEditorPropertiesWidget*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pages()->currentWidget(), panel->presetEditor());
    TovikPresetTemplateElementEditor& presets = elements.getElementEditor();
    const PresetTemplates::PresetTemplateId shown = presets.presetTemplateId();
    ASSERT_NE(shown, PresetTemplates::noPresetTemplateId);

    const TimelineEl before = elements.getElement(element);
    const int steps = editor->undoStack().count();
    presets.setPresetTemplateId(shown == 0 ? 1 : 0);
    settle();
    EXPECT_NE(elements.getElement(element), before);
    EXPECT_EQ(editor->undoStack().count(), steps + 1);

    editor->undoStack().undo();
    settle();
    EXPECT_EQ(elements.getElement(element), before);
    EXPECT_EQ(presets.presetTemplateId(), shown);
}

} // namespace
