// The main window's panels through a new user's first scenes, in the program as main builds it:
// the context panel below the plan keeps the height it has while a static scene is placed with
// the scene painter, edited and committed, and while a timeline gets a preset and is committed;
// selecting a space moves the panel from Patch to Control and the strip under the plan says why;
// after a restart the browser's checked tile button is the tile the list shows, drawn as checked;
// with the browser, the properties panel and the context panel shown the window fits a screen
// 1024 pixels wide; a properties page scrolled to its end and then shown for a selection with
// fewer rows shows its rows, not an empty body; a space's Type shows "Independent Except Off"
// whole; over a window of 1024 x 768 the background editor's tool bar shows all its entries; an
// item's context menu ends its hover outline; an array being laid out with every panel shown
// fits a screen 1024 pixels wide; with every panel shown at 1280 x 800 and at 1024 x 768, the
// strip under the plan shows the scene painter's tip and the editor's note that the project
// simulation stopped whole.
#include "every_panel_shown.h"
#include "program_road.h"

#include "support/label_fit.h"
#include "support/mouse_move.h"
#include "support/new_project_fixture_types.h"

#include "browser/browser.h"

#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_backgrounds_helper_page.h"
#include "helpers/canvas_properties_helper_page.h"
#include "helpers/configure_canvas_helper.h"
#include "helpers/configure_canvas_property_widget.h"
#include "helpers/set_image_clip_rect_helper_page.h"
#include "helpers/set_image_scale_helper_page.h"
#include "plan/background_element_property_model.h"
#include "plan/project_background_element_model.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "property_models/panels/space_properties_widget.h"

#include "widgets/card_button.h"
#include "widgets/context_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/properties_stacked_widget.h"
#include "widgets/properties_widget.h"
#include "widgets/scene_library_view.h"
#include "widgets/scene_library_widget.h"
#include "widgets/selection_context_widget.h"
#include "widgets/state_tool_bar.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"
#include "widgets/tovik_tab_widget.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"
#include "zelkor_widgets/semi_scroll_area.h"

#include "zelkor_core/painting_helpers.h"

#include "output/live_output_manager.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/fixture_array_painter_state.h"
#include "appengine/item_under_mouse.h"
#include "appengine/project_simulation_state.h"
#include "appengine/scene_editor_state.h"
#include "appengine/scene_painter_state.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/tovik_state_text.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

// The tool button of the state strip that shows the action.
QToolButton* stripButton(TovikGui& window, QAction* action)
{
    for (QToolButton* button : window.stateToolBar()->findChildren<QToolButton*>())
        if (button->defaultAction() == action && button->isVisible())
            return button;
    return nullptr;
}

// "Static Scene" armed on the painter panel's Scenes page, then a click in the space: the scene
// editor opens the new scene.
bool placeStaticScene(TovikGui& window, TovikAppEngine& engine, std::uint32_t spaceId)
{
    if (!armStaticSceneTile(window, engine))
        return false;
    const QRectF area = enginePlanScene(engine)->spaceItem(spaceId)->sceneBoundingRect();
    clickPlan(window, QPointF(area.center().x(), area.top() + area.height() * 0.8));
    SceneEditorState* editing = engine.stateMachine().sceneEditor();
    return AppRun::waitUntil([&] { return editing->active(); }, 20000);
}

// Commit clicked on the state strip; whether the editor closed.
bool clickCommit(TovikGui& window, TovikAppEngine& engine)
{
    SceneEditorState* editing = engine.stateMachine().sceneEditor();
    QToolButton* commit = stripButton(window, editing->commitAction());
    if (!commit)
        return false;
    QTest::mouseClick(commit, Qt::LeftButton);
    return AppRun::waitUntil([&] { return !editing->active(); }, 20000);
}

// The strip under the plan shows the tip whole, wrapped on lines of its room and nothing cut,
// within the window.
void expectStripShowsWhole(TovikGui& window, const QString& tip, const std::string& what)
{
    StateToolBar* strip = window.stateToolBar();
    auto* label = strip->findChild<QLabel*>(QStringLiteral("stateTip"));
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(tip.isEmpty()) << what;
    EXPECT_TRUE(label->isVisible()) << what;
    QString shown = label->text();
    EXPECT_EQ(shown.replace(QLatin1Char('\n'), QLatin1Char(' ')), tip) << what;
    const QRect room = label->contentsRect();
    const int needed =
        label->fontMetrics()
            .boundingRect(QRect(0, 0, room.width(), 100000), int(label->alignment()), label->text())
            .height();
    EXPECT_GE(room.height() + 1, needed) << what << ": the lines take " << needed;
    const QString cut = LabelFit::describe(LabelFit::cutTexts(strip));
    EXPECT_TRUE(cut.isEmpty()) << what << ":\n" << cut.toStdString();
    const QRect inWindow(strip->mapTo(&window, QPoint(0, 0)), strip->size());
    EXPECT_TRUE(window.rect().contains(inWindow)) << what;
}

// Every panel shown, the project simulation playing, the scene painter armed and a static scene
// placed with it: at 1280 x 800 and at 1024 x 768 the window keeps its size and the strip shows
// the painter's tip and then the editor's note that the project simulation stopped whole.
TEST(PanelLayout, TheStripShowsThePainterTipAndTheEditorsNoteWholeWithEveryPanelShown)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    const EveryPanelShown everyPanel(run.app->engine()->preferences());
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    TovikGui& window = *run.app->mainWindow();
    SimulationController* simulation = engine.simulationController();
    ASSERT_NE(simulation, nullptr);
    SceneEditorState* editing = engine.stateMachine().sceneEditor();

    const std::pair<QSize, double> sizes[] = {{QSize(1280, 800), 0.8}, {QSize(1024, 768), 0.6}};
    for (const auto& [size, down] : sizes) {
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        window.resize(size);
        settle();
        ASSERT_TRUE(window.browser()->isVisible());
        ASSERT_TRUE(window.propertiesPanel()->isVisible());
        ASSERT_TRUE(window.contextPanel()->isVisible());
        simulation->actions().action(SimulatorActions::Play)->trigger();
        ASSERT_TRUE(AppRun::waitUntil(
            [&] { return engine.stateMachine().projectSimulationActive()->active(); }));

        settle();
        EXPECT_EQ(window.size(), size) << at << " while the project simulation plays";
        ASSERT_TRUE(armStaticSceneTile(window, engine)) << at;
        settle();
        expectStripShowsWhole(window, engine.stateMachine().scenePainter()->stateText()->tip(),
                              "the scene painter at " + at);
        EXPECT_EQ(window.size(), size) << at << " while the painter is on";

        const QRectF area = enginePlanScene(engine)->spaceItem(space)->sceneBoundingRect();
        clickPlan(window, QPointF(area.center().x(), area.top() + area.height() * down));
        ASSERT_TRUE(AppRun::waitUntil([&] { return editing->active(); }, 20000)) << at;
        settle();
        expectStripShowsWhole(window, editing->stateText()->tip(), "the scene editor at " + at);
        EXPECT_EQ(window.size(), size) << at << " while the editor is open";
        ASSERT_TRUE(clickCommit(window, engine)) << at;
        settle();
        EXPECT_EQ(window.size(), size) << at;
        simulation->stateMachine().stopAndReset();
        settle();
    }
    run.app->setProjectModified(false);
    ASSERT_TRUE(run.app->closeCurrentProject());
}

TEST(PanelLayout, TheContextPanelKeepsItsHeightAndTabAndTheBrowserItsTileAcrossARestart)
{
    presetNewProjectFixtureTypes({rgbType()});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Layout.tsproj"));
    {
        AppRun run({}, AppRun::EditsMarkModified);
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
        ProgramRoad road(run);
        TovikAppEngine& engine = road.engine();
        endWalkthrough(engine);
        TovikGui& window = *run.app->mainWindow();
        window.resize(1280, 800);
        settle();

        const std::uint32_t space = road.createSpace();
        ASSERT_NE(space, Archive::INVALID_OBJECT);
        const std::vector<std::uint32_t> fixtures = road.placeFixtures(space, rgbType(), 4);
        ASSERT_EQ(fixtures.size(), 4u);
        ASSERT_NE(road.patchFixtures(fixtures, 3), Archive::INVALID_OBJECT);
        clickContextTab(window, QStringLiteral("Patch"));
        const QList<int> sizes = window.contextSplitter()->sizes();
        const QSize windowSize = window.size();

        ASSERT_TRUE(placeStaticScene(window, engine, space));
        settle();
        EXPECT_EQ(window.contextSplitter()->sizes(), sizes) << "while the static scene is edited";
        ASSERT_TRUE(clickCommit(window, engine));
        settle();
        EXPECT_EQ(window.contextSplitter()->sizes(), sizes) << "after Commit";

        ASSERT_NE(road.createTimelineScene(space), Archive::INVALID_OBJECT);
        ASSERT_TRUE(road.placePreset(QStringLiteral("Rainbow")));
        settle();
        EXPECT_EQ(window.contextSplitter()->sizes(), sizes) << "with a preset in the timeline";
        ASSERT_TRUE(clickCommit(window, engine));
        settle();
        EXPECT_EQ(window.contextSplitter()->sizes(), sizes) << "after the timeline's Commit";
        EXPECT_EQ(window.size(), windowSize);

        // The user's tab stays until a selection asks for another one; then the strip says why.
        clickContextTab(window, QStringLiteral("Patch"));
        EXPECT_EQ(currentContextTab(window), QStringLiteral("Patch"));
        const QRectF area = enginePlanScene(engine)->spaceItem(space)->sceneBoundingRect();
        clickPlan(window, area.topLeft() + QPointF(area.width() * 0.1, area.height() * 0.1));
        EXPECT_EQ(currentContextTab(window), QStringLiteral("Control"));
        EXPECT_EQ(
            window.stateToolBar()->shownTip(),
            QStringLiteral("The Control tab shows for spaces; click another tab to change it."));
        clickContextTab(window, QStringLiteral("Patch"));
        EXPECT_EQ(currentContextTab(window), QStringLiteral("Patch"));
        EXPECT_EQ(window.contextSplitter()->sizes(), sizes);

        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }

    AppRun again({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(again); }));
    settle();
    auto* browser = qobject_cast<Browser*>(again.app->mainWindow()->browser());
    ASSERT_NE(browser, nullptr);
    for (int tile = 0; tile < Browser::TileCount; ++tile) {
        QAction* action = browser->tileAction(Browser::Tile(tile));
        EXPECT_EQ(action->isChecked(), tile == browser->currentTile()) << tile;
        // The checked button is drawn so: its icon's checked form is not its plain form.
        const QSize side(24, 24);
        EXPECT_TRUE(action->icon().pixmap(side, QIcon::Normal, QIcon::On).toImage() !=
                    action->icon().pixmap(side, QIcon::Normal, QIcon::Off).toImage())
            << action->objectName().toStdString();
    }
    EXPECT_EQ(browser->currentTile(), Browser::FixturesTile);
}

// A new project with every panel shown: the window is no wider than a screen of 1024 by 768,
// and at that size the browser, the properties panel and the Control tab's cards lie inside it.
TEST(PanelLayout, AProjectWithEveryPanelShownFitsAScreen1024PixelsWide)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    const EveryPanelShown everyPanel(run.app->engine()->preferences());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    endWalkthrough(*run.app->engine());
    TovikGui& window = *run.app->mainWindow();
    clickContextTab(window, QStringLiteral("Control"));
    settle();
    ASSERT_TRUE(window.browser()->isVisible());
    ASSERT_TRUE(window.propertiesPanel()->isVisible());
    ASSERT_TRUE(window.contextPanel()->isVisible());

    EXPECT_LE(window.minimumSizeHint().width(), 1024);
    EXPECT_LE(window.minimumSize().width(), 1024);
    window.resize(1024, 768);
    settle();
    EXPECT_EQ(window.width(), 1024);

    QList<QWidget*> shown = {window.browser(), window.propertiesPanel(), window.contextPanel()};
    auto* control = window.findChild<QWidget*>(QStringLiteral("controlContextWidget"));
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible());
    for (CardButton* card : control->findChildren<CardButton*>())
        shown.append(card);
    const QRect screen(0, 0, 1024, 768);
    for (QWidget* widget : shown) {
        const QRect inWindow(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(screen.contains(inWindow))
            << widget->metaObject()->className() << " " << widget->objectName().toStdString()
            << " from " << inWindow.x() << " to " << inWindow.right();
    }
    run.app->setProjectModified(false);
    ASSERT_TRUE(run.app->closeCurrentProject());
}

// An RGB fixture selected, its page scrolled to the end, then a dimmer added with Ctrl+click: the
// two together show fewer rows, and the page shows its last rows at the bottom of the panel
// instead of the room below them.
TEST(PanelLayout, APageScrolledToItsEndShowsItsRowsForASelectionWithFewerRows)
{
    presetNewProjectFixtureTypes({rgbType(), dimmerType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    std::uint32_t space = Archive::INVALID_OBJECT;
    ProgramRoad road(run);
    ASSERT_EQ(road.openSpaceWithFixtures(rgbType(), 2, space).size(), 2u);
    // A dimmer between the two.
    ASSERT_EQ(road.placeFixtures(space, dimmerType(), 1).size(), 3u);
    TovikGui& window = *run.app->mainWindow();
    window.resize(1280, 800);
    settle();

    TovikPlanView* view = window.planView();
    const QRectF area = enginePlanScene(road.engine())->spaceItem(space)->sceneBoundingRect();
    const auto fixtureAt = [&](double along) {
        return view->mapFromScene(QPointF(area.left() + area.width() * along, area.center().y()));
    };
    moveMouse(view->viewport(), fixtureAt(1.0 / 3));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, fixtureAt(1.0 / 3));
    settle(200);
    PropertiesStackedWidget* stack = window.propertiesPanel()->stack();
    auto* page = dynamic_cast<PropertiesContainerWidget*>(stack->currentWidget());
    ASSERT_NE(page, nullptr);
    SemiScrollArea* body = page->scrollArea();
    ASSERT_NE(body, nullptr);
    QScrollBar* bar = body->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the fixture's page is longer than the panel";
    bar->setValue(bar->maximum());
    settle();
    const int oneFixture = body->widget()->height();

    moveMouse(view->viewport(), fixtureAt(0.5));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, fixtureAt(0.5));
    settle(200);
    ASSERT_EQ(stack->currentWidget(), page);
    ASSERT_LT(body->widget()->height(), oneFixture) << "two fixtures show fewer rows";
    const QRect shown = body->widget()->geometry();
    EXPECT_GE(shown.bottom(), body->viewport()->height() - 1)
        << "the page ends " << body->viewport()->height() - 1 - shown.bottom()
        << " pixels above the panel's bottom";
    EXPECT_LE(shown.top(), 0);
    run.app->setProjectModified(false);
    ASSERT_TRUE(run.app->closeCurrentProject());
}

// The room the style leaves a combo box's text: its edit field inset by 10 pixels on each side.
int comboTextRoom(QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.subControls = QStyle::SC_All;
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    return field.width() - 2 * int(scaledPixels(10.0));
}

// A space selected on the plan at 1280 x 800, "Independent Except Off" chosen in its Type list:
// the box shows the whole text inside the panel.
TEST(PanelLayout, ASpaceTypeShowsIndependentExceptOffWhole)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    TovikGui& window = *run.app->mainWindow();
    window.resize(1280, 800);
    settle();
    window.planView()->zoomToFitAction()->trigger();
    settle();
    const QRectF area = enginePlanScene(road.engine())->spaceItem(space)->sceneBoundingRect();
    clickPlan(window, area.topLeft() + QPointF(area.width() * 0.1, area.height() * 0.1));
    settle(200);

    auto* page = window.findChild<SpacePropertiesWidget*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    QComboBox* type = page->typeCombo();
    ASSERT_TRUE(type->isVisible());
    QTest::mouseClick(type, Qt::LeftButton);
    settle();
    QAbstractItemView* list = type->view();
    ASSERT_TRUE(list->isVisible());
    // The list takes the keys while it is open: down to the third choice, then Return.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    ASSERT_EQ(type->currentText(), QStringLiteral("Independent Except Off"));

    const int needed = type->fontMetrics().horizontalAdvance(type->currentText());
    EXPECT_LE(needed, comboTextRoom(type)) << "the box cuts its text";
    QWidget* panel = window.propertiesPanel();
    const QRect inPanel(type->mapTo(panel, QPoint(0, 0)), type->size());
    EXPECT_TRUE(panel->rect().contains(inPanel))
        << "the box reaches " << inPanel.right() << " of the panel's " << panel->width();
    run.app->setProjectModified(false);
    ASSERT_TRUE(run.app->closeCurrentProject());
}

// A new project's window at 1024 x 768, the canvas helper with an image added through "Add a
// background...": "Edit the background" shows "Fit to background" and every other entry of its
// tool bar on the bar, Add, Edit and Delete at its end among them, none behind the arrow, and
// the page asks for the width the whole bar needs.
TEST(PanelLayout, TheBackgroundToolBarShowsAllItsEntriesAt1024Pixels)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(openNewProject(run));
    TovikGui& window = *run.app->mainWindow();
    window.resize(1024, 768);
    settle();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("floor.png"));
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::lightGray);
    ASSERT_TRUE(image.save(path));

    ConfigureCanvasHelper helper(*run.app->engine(), &window);
    helper.open();
    settle();
    QTest::mouseClick(helper.propertiesPage()->propertyWidget()->backgroundCard(), Qt::LeftButton);
    ASSERT_EQ(helper.getCurrentPage(), helper.browsePage());
    helper.browsePage()->setFilePath(path);
    QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    if (helper.getCurrentPage() == helper.scalePage()) {
        helper.propertyModel()->setValue(BackgroundElementPropertyModel::RealLength, 5000.0);
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    }
    ASSERT_EQ(helper.getCurrentPage(), helper.clipPage());
    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(helper.getCurrentPage(), helper.backgroundsPage());
    ASSERT_EQ(helper.backgroundModel()->count(), 1);

    QToolBar* bar = helper.backgroundsPage()->toolBar();
    QStringList hidden;
    int shown = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->isVisible() || action->text().isEmpty())
            continue;
        ++shown;
        QWidget* button = bar->widgetForAction(action);
        if (!button || !button->isVisible() || !bar->rect().contains(button->geometry()))
            hidden << action->text();
    }
    EXPECT_GE(shown, 11) << "zoom, order, Fit to background, Add, Edit and Delete";
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(QStringLiteral(", ")).toStdString()
                                  << " wait behind the arrow; the bar is " << bar->width()
                                  << " wide and needs " << bar->sizeHint().width();
    // However narrow the helper's frame would be, the page keeps the room the bar needs.
    EXPECT_GE(helper.backgroundsPage()->minimumSizeHint().width(), bar->sizeHint().width());
    const QRect inWindow(helper.mapTo(&window, QPoint(0, 0)), helper.size());
    EXPECT_TRUE(window.rect().contains(inWindow))
        << "the helper reaches " << inWindow.right() << " of " << window.width();
    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    settle();
    run.app->setProjectModified(false);
    ASSERT_TRUE(run.app->closeCurrentProject());
}

// The pointer over a placed fixture outlines it; its context menu opened there and closed
// without a choice leaves no outline behind once the pointer has gone to the menu.
TEST(PanelLayout, AFixtureHoverOutlineEndsWithItsContextMenu)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    std::uint32_t space = Archive::INVALID_OBJECT;
    ProgramRoad road(run);
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 1, space);
    ASSERT_EQ(fixtures.size(), 1u);
    TovikGui& window = *run.app->mainWindow();
    window.resize(1280, 800);
    settle();
    TovikPlanView* view = window.planView();
    const QRectF area = enginePlanScene(road.engine())->spaceItem(space)->sceneBoundingRect();
    const QPoint at = view->mapFromScene(area.center());
    moveMouse(view->viewport(), at + QPoint(-6, 0));
    moveMouse(view->viewport(), at);
    settle();
    ItemUnderMouse* hover = engineItemUnderMouse(road.engine());
    ASSERT_NE(hover, nullptr);
    ASSERT_TRUE(hover->isHovered(int(fixtures[0]))) << "the pointer outlines the fixture";

    bool menuShown = false;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menuShown = true;
            menu->close();
        }
    });
    closer.start();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &menuEvent);
    closer.stop();
    settle();
    ASSERT_TRUE(menuShown);
    EXPECT_FALSE(hover->isHovered(int(fixtures[0]))) << "the outline stays after the menu closed";
    run.app->setProjectModified(false);
    ASSERT_TRUE(run.app->closeCurrentProject());
}

// A new project with every panel shown and an array being laid out with the array tool: the
// window still fits a screen 1024 pixels wide.
TEST(PanelLayout, AnArrayBeingLaidOutFitsAScreen1024PixelsWide)
{
    presetNewProjectFixtureTypes({dimmerType()});
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    const EveryPanelShown everyPanel(run.app->engine()->preferences());
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    TovikGui& window = *run.app->mainWindow();
    window.resize(1024, 768);
    settle();
    window.addPopoverAction()->showPopover();
    settle();
    window.painterPanel()->fixturesAction()->trigger();
    settle();
    armFirstFixtureTile(window);
    dragInSpace(window, road.engine(), space);
    settle();
    ASSERT_TRUE(road.engine().stateMachine().fixtureArrayPainter()->active());
    ASSERT_TRUE(window.browser()->isVisible());

    QStringList wide;
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->isVisible() && child->minimumSizeHint().width() > 300)
            wide << QString::fromLatin1(child->metaObject()->className()) + QLatin1Char(' ') +
                        child->objectName() + QLatin1Char('=') +
                        QString::number(child->minimumSizeHint().width()) + QLatin1Char('/') +
                        QString::number(child->minimumWidth());
    EXPECT_LE(window.minimumSizeHint().width(), 1024)
        << wide.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(window.width(), 1024);
    QTest::keyClick(window.planView()->viewport(), Qt::Key_Escape);
    settle();
    run.app->setProjectModified(false);
    ASSERT_TRUE(run.app->closeCurrentProject());
}

} // namespace

namespace {

// What the tool bar's extension menu shows for each of its entries that carries no text: a
// plain entry without a text, or a button that shows only its icon or no text.
QStringList bareMenuEntries(QToolBar* toolBar)
{
    QStringList bare;
    auto* extension = toolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                       Qt::FindDirectChildrenOnly);
    QMenu* menu = extension && extension->isVisible() ? extension->menu() : nullptr;
    if (!menu)
        return bare;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        QWidget* shown = nullptr;
        for (auto* button : menu->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (button->defaultAction() == action)
                shown = button;
        if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
            if (QWidget* widget = widgetAction->defaultWidget();
                widget && widget->parentWidget() == menu)
                shown = widget;
        const QString name = toolBar->objectName() + QLatin1Char(' ') + action->objectName() +
                             QLatin1String(" \"") + action->text() + QLatin1Char('"');
        if (auto* button = qobject_cast<QToolButton*>(shown)) {
            if (button->toolButtonStyle() == Qt::ToolButtonIconOnly || button->text().isEmpty())
                bare.append(name + QLatin1String(" as a bare button"));
        } else if (!shown && action->text().isEmpty()) {
            bare.append(name + QLatin1String(" without a text"));
        }
    }
    return bare;
}

// Gives the window the size, checks that every panel shows and starts the project simulation.
::testing::AssertionResult simulateAtSize(TovikGui& window, TovikAppEngine& engine, QSize size)
{
    window.resize(size);
    settle();
    if (!window.browser()->isVisible() || !window.propertiesPanel()->isVisible() ||
        !window.contextPanel()->isVisible())
        return ::testing::AssertionFailure() << "a panel is hidden";
    engine.simulationController()->actions().action(SimulatorActions::Play)->trigger();
    if (!AppRun::waitUntil(
            [&] { return engine.stateMachine().projectSimulationActive()->active(); }))
        return ::testing::AssertionFailure() << "the project simulation did not start";
    settle();
    if (window.size() != size)
        return ::testing::AssertionFailure()
               << "the window is " << window.width() << "x" << window.height();
    return ::testing::AssertionSuccess();
}

} // namespace

// Every panel shown, the project simulation running: at 1024 x 768 and at 1280 x 800 every entry
// of a tool bar's extension menu carries its text.
TEST(PanelLayout, EveryOverflowMenuEntryCarriesItsText)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    const EveryPanelShown everyPanel(run.app->engine()->preferences());
    ASSERT_TRUE(openNewProject(run));
    TovikAppEngine& engine = *run.app->engine();
    TovikGui& window = *run.app->mainWindow();
    SimulationController* simulation = engine.simulationController();
    ASSERT_NE(simulation, nullptr);

    for (const QSize size : {QSize(1024, 768), QSize(1280, 800)}) {
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        ASSERT_TRUE(simulateAtSize(window, engine, size)) << at;

        QStringList bare;
        for (QToolBar* toolBar : window.findChildren<QToolBar*>())
            if (toolBar->isVisible())
                bare += bareMenuEntries(toolBar);
        EXPECT_TRUE(bare.isEmpty()) << at << ":\n" << bare.join(QLatin1Char('\n')).toStdString();

        simulation->stateMachine().stopAndReset();
        settle();
    }
    run.app->setProjectModified(false);
    ASSERT_TRUE(run.app->closeCurrentProject());
}

// Every panel shown, the project simulation running: at 1024 x 768 and at 1280 x 800 the
// simulated clock with its rate buttons lies whole on the context panel's bar; where the bar has
// room for everything, live output keeps its place before the clock.
TEST(PanelLayout, TheSimulatedClockStaysOnTheBarWhileSimulating)
{
    presetNewProjectFixtureTypes({rgbType()});
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    const EveryPanelShown everyPanel(run.app->engine()->preferences());
    ASSERT_TRUE(openNewProject(run));
    TovikAppEngine& engine = *run.app->engine();
    TovikGui& window = *run.app->mainWindow();
    SimulationController* simulation = engine.simulationController();
    ASSERT_NE(simulation, nullptr);

    for (const QSize size : {QSize(1024, 768), QSize(1280, 800)}) {
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        ASSERT_TRUE(simulateAtSize(window, engine, size)) << at;

        auto* clock = window.findChild<QWidget*>(QStringLiteral("simulatedAbsoluteTimeWidget"));
        ASSERT_NE(clock, nullptr);
        EXPECT_TRUE(clock->isVisible()) << at;
        auto* bar = qobject_cast<QWidget*>(clock->parent());
        ASSERT_NE(bar, nullptr);
        const QRect inBar(clock->mapTo(bar, QPoint(0, 0)), clock->size());
        EXPECT_TRUE(bar->rect().contains(inBar)) << at;
        EXPECT_GE(clock->width(), clock->minimumSizeHint().width()) << at;
        for (QToolButton* button : clock->findChildren<QToolButton*>())
            EXPECT_TRUE(button->isVisible()) << at << " " << button->text().toStdString();
        if (size.width() == 1280) {
            QAction* live = engine.liveOutputManager()->liveOutputAction();
            QWidget* liveButton = qobject_cast<QToolBar*>(bar)->widgetForAction(live);
            ASSERT_NE(liveButton, nullptr);
            EXPECT_TRUE(liveButton->isVisible());
            EXPECT_LT(liveButton->x(), clock->mapTo(bar, QPoint(0, 0)).x());
        }
        simulation->stateMachine().stopAndReset();
        settle();
    }
    run.app->setProjectModified(false);
    ASSERT_TRUE(run.app->closeCurrentProject());
}
