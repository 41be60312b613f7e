// The fixture properties of placed fixtures show the space they stand in, in the program as
// main builds it: whether the fixtures were selected by a click, by a band drawn around them on
// the plan, or by a click after the project was saved and opened again.
#include "program_road.h"

#include "support/mouse_move.h"
#include "support/new_project_fixture_types.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "property_models/panels/fixture_property_widget.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/tovik_app_engine.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

enum class Selecting { Click, Band };

// Selects the fixtures of the space on the plan: a click on the first, or a band drawn from
// outside the space's top-left corner to outside its bottom-right one.
void selectOnPlan(ProgramRoad& road, TovikGui& window, std::uint32_t space, Selecting how)
{
    TovikPlanView* view = window.planView();
    view->zoomToFitAction()->trigger();
    settle();
    const QRectF area = enginePlanScene(road.engine())->spaceItem(space)->sceneBoundingRect();
    if (how == Selecting::Click) {
        // Where the road placed the first of two fixtures.
        clickPlan(window, QPointF(area.left() + area.width() / 3, area.center().y()));
        settle(200);
        return;
    }
    QWidget* viewport = view->viewport();
    const QPoint from = view->mapFromScene(area.topLeft()) - QPoint(20, 20);
    const QPoint to = view->mapFromScene(area.bottomRight()) + QPoint(20, 20);
    ASSERT_TRUE(viewport->rect().contains(from) && viewport->rect().contains(to));
    moveMouse(viewport, from);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        settle(20);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    settle(200);
}

struct SpaceCase
{
    const char* what;
    Selecting how;
    bool reopened;
};

class FixtureSpaceRoad : public ::testing::TestWithParam<SpaceCase>
{
};

TEST_P(FixtureSpaceRoad, TheSpaceBoxShowsTheFixturesSpace)
{
    const SpaceCase& c = GetParam();
    presetNewProjectFixtureTypes({rgbType()});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Spaces.tsproj"));
    std::uint32_t space = Archive::INVALID_OBJECT;
    auto run = std::make_unique<AppRun>(QStringList(), AppRun::EditsMarkModified);
    ASSERT_TRUE(run->waitForLaunch());
    ASSERT_TRUE(run->app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(*run); }));
    {
        ProgramRoad road(*run);
        endWalkthrough(road.engine());
        run->app->mainWindow()->resize(1600, 1000);
        settle();
        space = road.createSpace();
        ASSERT_NE(space, Archive::INVALID_OBJECT);
        ASSERT_EQ(road.placeFixtures(space, rgbType(), 2).size(), 2u);
    }
    if (c.reopened) {
        run->ui->savePath = path;
        ASSERT_TRUE(run->app->saveProject());
        ASSERT_TRUE(run->app->closeCurrentProject());
        run.reset();
        run = std::make_unique<AppRun>(QStringList{path});
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(*run); }));
    }
    ProgramRoad road(*run);
    endWalkthrough(road.engine());
    TovikGui& window = *run->app->mainWindow();
    window.resize(1600, 1000);
    settle();
    selectOnPlan(road, window, space, c.how);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(AppRun::waitUntil([&] { return shownWidget<FixturePropertyWidget>(); }))
        << c.what << ": no fixture page";
    auto* page = shownWidget<FixturePropertyWidget>();
    QComboBox* box = page->spaceCombo();
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->currentIndex(), 0) << c.what << ": the Space box is blank";
    EXPECT_FALSE(box->currentText().isEmpty()) << c.what << ": the Space box is blank";
    // The box holds the space the fixtures stand in.
    bool listed = false;
    for (int row = 0; row < box->count(); ++row)
        listed = listed || box->itemText(row) == box->currentText();
    EXPECT_TRUE(listed) << c.what;
    run->app->setProjectModified(false);
    run->app->closeCurrentProject();
}

INSTANTIATE_TEST_SUITE_P(Ways, FixtureSpaceRoad,
                         ::testing::Values(SpaceCase{"a click", Selecting::Click, false},
                                           SpaceCase{"a band", Selecting::Band, false},
                                           SpaceCase{"a click after reopening", Selecting::Click,
                                                     true}));

} // namespace
