// The array tool's position label in the program as main builds it: a dragged Dimmer array made
// a circle, given 44 fixtures and made a rectangle again shows the first corner of the grid it
// now has (44 across), not the corner of the grid before the count changed.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "plan/array_creation_widget.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/rectangular_array_creation_property_widget.h"

#include "property_models/array_creation_tool_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "widgets/fixture_library_view.h"
#include "widgets/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"
#include "zelkor_widgets/input/length_spin_box.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "fixture_library/fixture_library.h"

#include "zelkor_widgets/popover_widget_action.h"

#include <QSpinBox>

#include <gtest/gtest.h>

#include <string>

#include "plan/array_creation_tool.h"
#include "plan/array_creation_tool_labels.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "zelkor_widgets/plan_tool_tip.h"

namespace {

using namespace EndToEnd;

TEST(ArrayShapeSwitchRoad, ThePositionLabelShowsTheCornerOfTheGridAfterTheCountChanges)
{
    const FixtureModelKey dimmer(0, 5, 0);
    presetNewProjectFixtureTypes({dimmer});
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    settle(300);
    TovikGui& window = *run.app->mainWindow();
    PainterWidget* painterPanel = openPainterFixturesPage(window);
    ASSERT_NE(painterPanel, nullptr);
    FixtureLibraryView* tiles = painterPanel->fixtureLibrary()->view();
    ASSERT_TRUE(AppRun::waitUntil([&] { return tiles->model()->rowCount() == 1; }, 3000));
    armFirstFixtureTile(window);
    dragInSpace(window, engine, space);
    ASSERT_TRUE(engine.stateMachine().fixtureArrayPainter()->active());
    ArrayCreationToolPropertyModel* array = engineArrayCreationToolModel(engine);
    ASSERT_NE(array, nullptr);
    TovikPlanScene* scene = enginePlanScene(engine);
    ASSERT_NE(scene, nullptr);
    const ArrayCreationToolLabels& labels = scene->arrayTool().labels();
    const auto shownCorner = [&] { return labels.positionLabel().text().toStdString(); };
    const auto currentCorner = [&] {
        return labels.positionText(array->value(FixtureArray::LocalPositionKey).toPointF())
            .toStdString();
    };
    ASSERT_EQ(shownCorner(), currentCorner());

    array->setValue(FixtureArray::ShapeKey, QVariant::fromValue(FixtureArray::Circle));
    settle(300);
    ASSERT_EQ(array->value(FixtureArray::ShapeKey).toInt(), int(FixtureArray::Circle));
    const std::string before = shownCorner();
    array->setValue(FixtureArray::WidthKey, 44);
    settle();
    array->setValue(FixtureArray::ShapeKey, QVariant::fromValue(FixtureArray::Rectangle));
    settle(300);
    ASSERT_EQ(array->value(FixtureArray::ShapeKey).toInt(), int(FixtureArray::Rectangle));
    ASSERT_EQ(array->value(FixtureArray::WidthKey).toInt(), 44);

    EXPECT_EQ(shownCorner(), currentCorner());
    EXPECT_NE(shownCorner(), before) << "44 fixtures across put the first corner elsewhere";
}

} // namespace
