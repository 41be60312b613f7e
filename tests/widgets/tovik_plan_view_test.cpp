// The main window's plan view: its zoom range and preset levels through the tool bar's actions,
// their texts and icons, and the full repaint while a painter is active.
#include "panel_engine_test.h"

#include "widgets/theme_resources.h"
#include "widgets/tovik_plan_view.h"

#include "zelkor_widgets/plan_transform_controller.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QToolBar>

namespace TovikPlanViewTest {

class PlanViewTest : public PanelTest::PanelEngineTest
{
protected:
    PlanTransformController& zoom() { return *view->transformController(); }
    QAction* zoomIn() { return zoom().zoomInAction(); }
    QAction* zoomOut() { return zoom().zoomOutAction(); }

    void makeView() { view = std::make_unique<TovikPlanView>(*engine); }

    std::unique_ptr<TovikPlanView> view;
};

TEST_F(PlanViewTest, ZoomStepsBetweenThePresetLevels)
{
    makeView();
    EXPECT_EQ(zoom().zoomLevel(), 100.0);
    EXPECT_FALSE(zoomIn()->isEnabled()) << "100 percent is the largest level";
    zoomIn()->trigger();
    EXPECT_EQ(zoom().zoomLevel(), 100.0);

    struct StepCase
    {
        double from;
        bool in;
        double to;
    };
    for (const StepCase& c : {StepCase{3, true, 5}, StepCase{3, false, 2}, StepCase{50, false, 20},
                              StepCase{1, true, 2}}) {
        SCOPED_TRACE(c.from);
        zoom().setZoomLevel(c.from);
        (c.in ? zoomIn() : zoomOut())->trigger();
        EXPECT_EQ(zoom().zoomLevel(), c.to);
    }
    zoom().setZoomLevel(1);
    EXPECT_FALSE(zoomOut()->isEnabled());
    zoomOut()->trigger();
    EXPECT_EQ(zoom().zoomLevel(), 1.0);
    zoom().setZoomLevel(0.5);
    EXPECT_EQ(zoom().zoomLevel(), 1.0) << "the range starts at 1 percent";
}

TEST_F(PlanViewTest, ZoomActionsGoToTheToolBarWithTheirTexts)
{
    makeView();
    QToolBar bar;
    view->addZoomActions(&bar);
    ASSERT_EQ(bar.actions().size(), 3);
    EXPECT_EQ(bar.actions()[0], zoomIn());
    EXPECT_EQ(bar.actions()[1], zoomOut());
    EXPECT_EQ(bar.actions()[2], view->zoomToFitAction());
    EXPECT_EQ(zoomIn()->text(), QStringLiteral("Zoom in"));
    EXPECT_EQ(zoomOut()->text(), QStringLiteral("Zoom out"));
    EXPECT_EQ(view->zoomToFitAction()->text(), QStringLiteral("Zoom to fit"));
    EXPECT_TRUE(view->acceptDrops());
}

TEST_F(PlanViewTest, AStyleChangeReloadsTheZoomIcons)
{
    registerThemeResources();
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/nonexistent")});
    makeView();
    EXPECT_TRUE(zoomIn()->icon().availableSizes().isEmpty());
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/light"), QStringLiteral(":/")});
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(view.get(), &change);
    EXPECT_FALSE(zoomIn()->icon().pixmap(24).isNull());
    EXPECT_FALSE(view->zoomToFitAction()->icon().pixmap(24).isNull());
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
}

TEST_F(PlanViewTest, PaintersRepaintTheWholeViewport)
{
    makeView();
    activate();
    openInMachine();
    EXPECT_EQ(view->viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    post<ActivateFixturePainterEvent>();
    EXPECT_EQ(view->viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
    post<ExitCurrentModeEvent>();
    EXPECT_EQ(view->viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
}

} // namespace TovikPlanViewTest
