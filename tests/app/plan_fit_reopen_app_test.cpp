// The plan in the running application comes back fitted to the plan view when a project is
// closed and opened again, also when the window changed its size while the landing page showed:
// the fit uses the size the plan view has once the project page is shown, not the size it had
// when the project was last closed.
#include "app_run.h"

#include "app/program_services.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "appengine/walkthrough/shown_walkthrough_store.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "zelkor_widgets/plan_transform_controller.h"

#include <QAction>
#include <QCoreApplication>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The canvas as the plan view shows it, in viewport pixels.
QRect shownCanvas(TovikPlanView& view, TovikPlanScene& scene)
{
    return view.mapFromScene(scene.contentRect()).boundingRect();
}

// The canvas lies wholly inside the plan view's viewport, as far from its left as from its
// right edge and from its top as from its bottom, within a pixel.
void expectCentredInside(TovikPlanView& view, TovikPlanScene& scene)
{
    const QRect canvas = shownCanvas(view, scene);
    const QSize port = view.viewport()->size();
    const int right = port.width() - 1 - canvas.right();
    const int bottom = port.height() - 1 - canvas.bottom();
    EXPECT_GE(canvas.left(), 0);
    EXPECT_GE(canvas.top(), 0);
    EXPECT_GE(right, 0);
    EXPECT_GE(bottom, 0);
    EXPECT_NEAR(canvas.left(), right, 1);
    EXPECT_NEAR(canvas.top(), bottom, 1);
}

void finishTour(TovikAppEngine& engine)
{
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
}

TEST(PlanFitReopenApp, ReopenedProjectIsFittedToThePlanViewAsItIsShown)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Fit.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));

    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject(); }));
    TovikApp& app = *run.app;
    finishTour(*app.engine());
    TovikGui& window = *app.mainWindow();
    TovikPlanView* view = window.planView();
    ASSERT_NE(view, nullptr);
    PlanTransformController* zoom = view->transformController();
    ASSERT_NE(zoom, nullptr);
    window.resize(1280, 800);
    QCoreApplication::processEvents();

    // The user zooms out as far as the view goes, so that the whole scene shows without scroll
    // bars, and closes the project.
    while (zoom->zoomOutAction()->isEnabled())
        zoom->zoomOutAction()->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(app.closeCurrentProject());
    QCoreApplication::processEvents();
    ASSERT_EQ(window.pageStack()->currentWidget(), window.landingPage());

    // The window becomes smaller while the landing page shows; then the project opens again.
    window.resize(1100, 650);
    QCoreApplication::processEvents();
    ASSERT_TRUE(app.openRecentProject(path));
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(window.pageStack()->currentWidget(), window.projectPage());
    finishTour(*app.engine());
    ASSERT_NE(enginePlanScene(*app.engine()), nullptr);
    TovikPlanScene& scene = *enginePlanScene(*app.engine());

    const double opened = zoom->zoomLevel();
    // The whole canvas fits into the plan view as it is shown.
    const QRect canvas = shownCanvas(*view, scene);
    EXPECT_LE(canvas.width(), view->viewport()->width());
    EXPECT_LE(canvas.height(), view->viewport()->height());
    expectCentredInside(*view, scene);

    // Zoom to fit now, on the view as it is shown, gives the level the opening gave.
    view->zoomToFitAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_NEAR(opened, zoom->zoomLevel(), zoom->zoomLevel() * 0.02);
    expectCentredInside(*view, scene);

    // Zoomed out so far that the scroll bars go, Zoom to fit brings them back and still centres
    // the canvas in the viewport they leave.
    while (zoom->zoomOutAction()->isEnabled())
        zoom->zoomOutAction()->trigger();
    QCoreApplication::processEvents();
    view->zoomToFitAction()->trigger();
    QCoreApplication::processEvents();
    expectCentredInside(*view, scene);
}

// The first new project of a user starts "Tour the UI", which shows the browser (hidden until
// then) beside the plan: the canvas it shows is fitted to the plan view as the tour leaves it.
TEST(PlanFitReopenApp, TheTourFitsTheCanvasToThePlanViewItsPanelsLeave)
{
    const ProgramServices services;
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    engine.shownWalkthroughs().resetSeen();
    QAction* browser = engine.preferences().action(TovikPreferences::BrowserVisible);
    ASSERT_NE(browser, nullptr);
    browser->setChecked(false);
    TovikGui& window = *app.mainWindow();
    window.resize(1280, 800);
    QCoreApplication::processEvents();

    ASSERT_TRUE(app.newProject());
    WalkthroughExecutor* tour = engineWalkthroughExecutor(engine);
    ASSERT_NE(tour, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject() && tour->isRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(browser->isChecked());
    TovikPlanView* view = window.planView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(enginePlanScene(engine), nullptr);
    expectCentredInside(*view, *enginePlanScene(engine));
    tour->finish();
}

} // namespace
