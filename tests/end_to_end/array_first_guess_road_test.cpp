// The array tool's first proposal in the program as main builds it: a new project made with the
// built-in Dimmer, a space, the Dimmer armed from its tile in the painter panel, and a drag over
// the space at the plan's opening zoom. The proposal is the one the tool's rules give for the
// dragged distance and the type's footprint: one fixture per footprint the drag reaches past
// half a fixture, at no spacing, side by side with no two fixtures overlapping; the side panel
// shows the same counts and spacing.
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

#include <cmath>

namespace {

using namespace EndToEnd;

// The tool's cell count along one axis for a drag of the distance: the first cell reaches half
// a fixture, each further one a whole pitch.
int cellsFor(double distance, double size, double pitch)
{
    const double beyond = std::abs(distance) - size / 2;
    return beyond > 0 ? int(std::lround(beyond / pitch)) + 1 : 1;
}

TEST(ArrayFirstGuessRoad, ADraggedDimmerArrayFollowsTheTypesFootprintSideBySide)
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

    // The type's footprint as the library gives it: one element of its element size.
    const FixtureModelSpec type = engine.fixtureLibrary().getFixtureModelData(dimmer);
    ASSERT_GT(type.elementWidth, 0);
    const QSizeF footprint(type.elementWidth, type.elementHeight);

    TovikGui& window = *run.app->mainWindow();
    PainterWidget* painterPanel = openPainterFixturesPage(window);
    ASSERT_NE(painterPanel, nullptr);
    FixtureLibraryView* tiles = painterPanel->fixtureLibrary()->view();
    ASSERT_TRUE(AppRun::waitUntil([&] { return tiles->model()->rowCount() == 1; }, 3000));
    armFirstFixtureTile(window);

    // A drag of a few centimetres on the screen from near the space's corner, at the zoom the
    // plan opened with.
    TovikPlanView* view = window.planView();
    const PlanDrag drag = dragInSpace(window, engine, space);
    const QPoint press = drag.from;
    const QPoint release = drag.to;
    ASSERT_TRUE(engine.stateMachine().fixtureArrayPainter()->active());

    ArrayCreationToolPropertyModel* array = engineArrayCreationToolModel(engine);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->value(FixtureArray::FixtureSizeKey).toSizeF(), footprint);
    EXPECT_EQ(array->value(FixtureArray::SpacingKey).toSizeF(), QSizeF(0, 0));
    // The anchor of the drag is snapped; the pointer is not.
    const QPointF dragged = view->mapToScene(release) - view->mapToScene(press);
    const int columns = cellsFor(dragged.x(), footprint.width(), footprint.width());
    const int rows = cellsFor(dragged.y(), footprint.height(), footprint.height());
    EXPECT_GT(columns * rows, 1);
    EXPECT_EQ(array->value(FixtureArray::SizeKey).toSize(), QSize(columns, rows));
    const auto& placements = array->placements();
    ASSERT_EQ(placements.size(), std::size_t(columns * rows));
    for (std::size_t i = 0; i < placements.size(); ++i)
        for (std::size_t j = i + 1; j < placements.size(); ++j) {
            const QPointF apart = placements[j].offset - placements[i].offset;
            const bool clear = std::abs(apart.x()) >= footprint.width() - 1e-6 ||
                               std::abs(apart.y()) >= footprint.height() - 1e-6;
            ASSERT_TRUE(clear) << "fixtures " << i << " and " << j << " overlap";
        }

    // The side panel shows the proposal.
    auto* panel = window.findChild<ArrayCreationWidget*>();
    ASSERT_NE(panel, nullptr);
    RectangularArrayCreationPropertyWidget* grid = panel->rectanglePanel();
    EXPECT_EQ(grid->gridYEditor()->value(), rows);
    EXPECT_DOUBLE_EQ(grid->xSpacingEditor()->value(), 0.0);
}

} // namespace
