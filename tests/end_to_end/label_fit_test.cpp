// The texts of the main window fit where they are drawn, in the program as main builds it and
// with its window at 1280 x 800 and at 1600 x 1000: the fixture properties of a selected
// fixture, the strip under the plan and the array's size beside it while fixtures are placed one
// by one and as an array, the array tool's panel for an array in the project's own space, the
// Network tab's device cards and the cards of the controller list, the Home tab's suggestions,
// the patch cells, and the preset chooser of the timeline element painter with its list open and
// the timeline's properties. These texts are shown whole: not wider than their rectangles, or
// wrapped within their heights. Only a patch cell of one channel shortens the fixture's name to
// its few letters of room, and its tool tip names it whole; a fixture that goes on in the next
// row of the patch shows the number of its first channel there.
// Scenes, a timeline and a station named with 1,000 characters or with blanks only leave the
// panels laid out in the window's size, their texts fitting and no two of their parts
// overlapping; there a name may be shortened at its end where its tool tip holds it whole.
#include "program_road.h"

#include "support/label_fit.h"
#include "support/mouse_move.h"
#include "support/new_project_fixture_types.h"

#include "helpers/assign_controller_helper.h"
#include "helpers/assign_controller_helper_page.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_view.h"
#include "patch/patch_view_renderer.h"

#include "plan/array_creation_tool_model_access.h"
#include "plan/array_creation_widget.h"
#include "plan/circular_array_creation_property_widget.h"
#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "property_models/panels/controller_property_widget.h"
#include "property_models/panels/network_context_widget.h"

#include "widgets/context_widget.h"
#include "widgets/home/home_widget.h"
#include "widgets/properties_widget.h"
#include "widgets/scene/preset/preset_template_editor_widget.h"
#include "widgets/scene/preset/preset_template_library_popup.h"
#include "widgets/scene/preset/preset_template_library_widget.h"
#include "widgets/scene/scene_editor.h"
#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_element_painter_widget.h"
#include "widgets/scene/timeline/timeline_engine_services.h"
#include "widgets/state_tool_bar.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"
#include "widgets/tovik_style.h"
#include "widgets/walkthrough_overlay.h"
#include "zelkor_widgets/plan_tool_tip.h"

#include "commands/create_scene_command.h"
#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/scene_editor_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"

#include "model/programming/scene.h"
#include "model/station.h"
#include "model/station_model.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using namespace EndToEnd;

void sendMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A drag over the plan in five steps, as the hand makes it, with time to draw between them.
void dragOnPlan(QWidget* viewport, const QPoint& from, const QPoint& to)
{
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step) {
        sendMouse(viewport, QEvent::MouseMove, from + (to - from) * step / 5, Qt::NoButton,
                  Qt::LeftButton);
        settle(20);
    }
    sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    settle(200);
}

// Every text of the widget fits; the failure lists those that do not.
void expectFit(QWidget* widget, const char* what)
{
    const QString found = LabelFit::describe(LabelFit::misfits(widget));
    EXPECT_TRUE(found.isEmpty()) << what << ":\n" << found.toStdString();
}

// Every text of the widget is shown whole, none shortened with an ellipsis.
void expectWhole(QWidget* widget, const char* what)
{
    const QString found = LabelFit::describe(LabelFit::cutTexts(widget));
    EXPECT_TRUE(found.isEmpty()) << what << ":\n" << found.toStdString();
}

// The labels the canvas shows beside what is drawn: each within the view, its text within its
// box.
void expectLabelsShown(TovikPlanView& view, const char* what)
{
    int shown = 0;
    const QRectF viewport(view.viewport()->rect());
    for (QGraphicsItem* item : view.scene()->items()) {
        auto* label = dynamic_cast<PlanToolTip*>(item);
        if (!label || !label->isVisible())
            continue;
        ++shown;
        const QTransform toViewport = label->deviceTransform(view.viewportTransform());
        const QRectF box = toViewport.mapRect(label->rect());
        const QRectF text = toViewport.mapRect(
            label->textItem()->mapRectToParent(label->textItem()->boundingRect()));
        EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(text))
            << what << ": \"" << label->text().toStdString() << "\" runs out of its box";
        EXPECT_TRUE(viewport.adjusted(-1, -1, 1, 1).contains(box))
            << what << ": \"" << label->text().toStdString() << "\" runs out of the view";
    }
    EXPECT_GT(shown, 0) << what;
}

// The program's style draws a combo box's text 10 pixels inside its edit field: a box wide
// enough for the text in the field but not within that inset cuts the text, and the check says
// so; 20 pixels wider it shows the text whole.
TEST(LabelFitCheck, AComboTextWithinTheFieldButNotWithinTheStyleInsetIsCut)
{
    AppRun run(QStringList(), AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    // The program's own style.
    QStyle& style = *QApplication::style();
    ASSERT_TRUE(qobject_cast<TovikStyle*>(&style));
    QWidget window;
    auto* combo = new QComboBox(&window);
    combo->addItem(QStringLiteral("Independent Except Outputs"));
    window.show();
    const int text = QFontMetrics(combo->font()).horizontalAdvance(combo->currentText());
    combo->resize(100, combo->sizeHint().height());
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const int arrow =
        combo->width() -
        style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .width();
    combo->resize(text + arrow + 4, combo->height());
    const std::vector<LabelFit::Misfit> cut = LabelFit::misfits(&window);
    ASSERT_EQ(cut.size(), 1u) << LabelFit::describe(cut).toStdString();
    EXPECT_EQ(cut.front().text, combo->currentText());
    combo->resize(text + arrow + 4 + 20, combo->height());
    EXPECT_TRUE(LabelFit::misfits(&window).empty())
        << LabelFit::describe(LabelFit::misfits(&window)).toStdString();
}

class LabelFitRoad : public ::testing::TestWithParam<QSize>
{
protected:
    void SetUp() override
    {
        presetNewProjectFixtureTypes(
            {FixtureModelKey(0, 5, 0), rgbType(), FixtureModelKey(0, 139, 0)});
        run = std::make_unique<AppRun>(QStringList(), AppRun::EditsMarkModified);
        ASSERT_TRUE(run->waitForLaunch());
        ASSERT_TRUE(run->app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(*run); }));
        road = std::make_unique<ProgramRoad>(*run);
        endWalkthrough(road->engine());
        window = run->app->mainWindow();
        window->resize(GetParam());
        settle();
        space = road->createSpace();
        ASSERT_NE(space, Archive::INVALID_OBJECT);
        fixtures = road->placeFixtures(space, rgbType(), 3);
        ASSERT_EQ(fixtures.size(), 3u);
        universe = road->patchFixtures(fixtures, 3);
        ASSERT_NE(universe, Archive::INVALID_OBJECT);
    }

    void TearDown() override
    {
        if (run && run->app) {
            run->app->setProjectModified(false);
            run->app->closeCurrentProject();
        }
        road.reset();
        run.reset();
    }

    QRectF spaceArea() const
    {
        return enginePlanScene(road->engine())->spaceItem(space)->sceneBoundingRect();
    }

    std::unique_ptr<AppRun> run;
    std::unique_ptr<ProgramRoad> road;
    TovikGui* window = nullptr;
    std::uint32_t space = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> fixtures;
    std::uint32_t universe = Archive::INVALID_OBJECT;
};

TEST_P(LabelFitRoad, TheFixturePropertiesFit)
{
    // A click on the first fixture of the plan selects it.
    TovikPlanView* view = window->planView();
    const QRectF area = spaceArea();
    const QPoint at =
        view->mapFromScene(QPointF(area.left() + area.width() / 4, area.center().y()));
    moveMouse(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle(200);
    expectWhole(window->propertiesPanel(), "the fixture properties");
}

TEST_P(LabelFitRoad, ThePainterHintsFit)
{
    FixturePainter* painter = engineFixturePainter(road->engine());
    painter->startFromLibrary(FixtureModelKey(0, 139, 0));
    settle();
    moveMouse(window->planView()->viewport(),
              window->planView()->mapFromScene(spaceArea().center()));
    settle();
    expectWhole(window->stateToolBar(), "placing one by one");

    // A drag with the type armed lays out an array.
    TovikPlanView* view = window->planView();
    QWidget* viewport = view->viewport();
    const QRectF area = spaceArea();
    const QPoint from =
        view->mapFromScene(area.topLeft() + QPointF(area.width() * 0.1, area.height() * 0.2));
    const QPoint to =
        view->mapFromScene(area.topLeft() + QPointF(area.width() * 0.6, area.height() * 0.4));
    dragOnPlan(viewport, from, to);
    ASSERT_TRUE(road->engine().stateMachine().fixtureArrayPainter()->active());
    expectWhole(window->stateToolBar(), "laying out an array");
    expectWhole(window->propertiesPanel(), "the array's side panel");
    expectLabelsShown(*view, "the array's labels");

    // Its size typed into Grid X and Grid Y: the label beside the array reads it whole.
    for (const auto& [caption, count] : {std::pair<const char*, const char*>{"Grid X", "18"},
                                         std::pair<const char*, const char*>{"Grid Y", "24"}}) {
        QAbstractSpinBox* field = nullptr;
        for (auto* label : window->propertiesPanel()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QLatin1String(caption))
                field = qobject_cast<QAbstractSpinBox*>(label->buddy());
        ASSERT_NE(field, nullptr) << caption;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QLatin1String(count));
        QTest::keyClick(field, Qt::Key_Return);
        settle(100);
    }
    settle(200);
    // The tour the new project offered was ended before the road began: no bubble comes up
    // over the plan and its labels while the fields are typed into.
    EXPECT_FALSE(window->walkthroughOverlay()->isVisible());
    expectWhole(window->stateToolBar(), "an array of 18 by 24");
    expectLabelsShown(*view, "the labels of an array of 18 by 24");
}

// An array laid out in the project's own space from near its top-left corner: the tool's panel
// reads the space's name and its labels whole, for a grid and for a circle, and the labels on
// the plan lie within the view, also once the plan is scrolled.
TEST_P(LabelFitRoad, TheArrayToolFits)
{
    TovikPlanView* view = window->planView();
    QWidget* viewport = view->viewport();
    view->zoomToFitAction()->trigger();
    settle();
    FixturePainter* painter = engineFixturePainter(road->engine());
    painter->startFromLibrary(FixtureModelKey(0, 139, 0));
    settle();
    const QRectF root = enginePlanScene(road->engine())->spaceItem(0)->sceneBoundingRect();
    const QPoint corner = view->mapFromScene(root.topLeft());
    const QPoint from = corner + QPoint(20, 20);
    const QPoint to = from + QPoint(120, 60);
    moveMouse(viewport, from);
    dragOnPlan(viewport, from, to);
    ASSERT_TRUE(road->engine().stateMachine().fixtureArrayPainter()->active());
    expectWhole(window->propertiesPanel(), "the array tool's panel");
    expectLabelsShown(*view, "the array's labels");
    // The plan scrolled on to the right, as its scroll bar scrolls it: the position label stays
    // whole at the view's left edge.
    QScrollBar* across = view->horizontalScrollBar();
    across->setValue(across->value() + 40);
    settle(200);
    expectLabelsShown(*view, "the array's labels with the plan scrolled");

    // The circle, as its segment above the panel chooses it.
    auto* tool = window->propertiesPanel()->findChild<ArrayCreationWidget*>();
    ASSERT_NE(tool, nullptr);
    ArrayCreationToolModelAccess* access = ArrayCreationToolModelAccess::of(road->engine());
    ASSERT_NE(access, nullptr);
    access->propertyModel().setValue(FixtureArray::ShapeKey,
                                     QVariant::fromValue(FixtureArray::Circle));
    settle(200);
    ASSERT_TRUE(tool->circlePanel()->isVisible());
    expectWhole(window->propertiesPanel(), "the array tool's circle panel");
}

TEST_P(LabelFitRoad, TheNetworkCardsFit)
{
    clickContextTab(*window, QStringLiteral("Network"));
    auto* network = window->findChild<NetworkContextWidget*>();
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(network->isVisible());
    expectWhole(network, "the device cards");
}

TEST_P(LabelFitRoad, TheControllerCardsFit)
{
    // "Change controller..." on the controller's panel lists the controllers above two cards,
    // the one that finds a controller by its address and the one that connects a Remote Site.
    clickContextTab(*window, QStringLiteral("Network"));
    engineSelectionManager(road->engine())->selectController(0, SelectionManager::ClearAndSelect);
    settle();
    ControllerPropertyWidget* panel = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            for (auto* widget : window->findChildren<ControllerPropertyWidget*>())
                if (widget->isVisible())
                    panel = widget;
            return panel != nullptr;
        },
        20000));
    QString found;
    int shownFor = 0;
    bool checked = false;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        AssignControllerHelper* helper = shownWidget<AssignControllerHelper>();
        if (!helper || checked || helper->history().empty() ||
            helper->history().back().id != AssignControllerHelper::SelectPage ||
            !helper->selectPage()->isVisible())
            return;
        // A few turns of the event loop lay the page out before it is measured.
        if (++shownFor < 4)
            return;
        found = LabelFit::describe(LabelFit::cutTexts(helper->selectPage()));
        checked = true;
        helper->reject();
    });
    driver.start();
    GiveUpAfter<AssignControllerHelper> giveUp(30000);
    QTest::mouseClick(panel->statusButton(), Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil([] { return !shownWidget<AssignControllerHelper>(); }, 30000));
    ASSERT_TRUE(checked);
    EXPECT_TRUE(found.isEmpty()) << "the controller cards:\n" << found.toStdString();
}

TEST_P(LabelFitRoad, TheHomeTabFits)
{
    clickContextTab(*window, QStringLiteral("Home"));
    auto* home = window->findChild<HomeWidget*>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->isVisible());
    expectWhole(home, "the home page");
}

TEST_P(LabelFitRoad, ThePatchCellsFit)
{
    clickContextTab(*window, QStringLiteral("Patch"));
    engineSelectionManager(road->engine())->selectUniverse(universe, 5);
    PatchModel* model = enginePatchModel(road->engine());
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return model->universeId() == universe && model->entries().size() == 3; }, 10000));
    // The view has no meta-object of its own: it is found by its object name and its class.
    auto* view = dynamic_cast<PatchView*>(
        window->findChild<QAbstractScrollArea*>(QStringLiteral("patchView")));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    // A dimmer of one channel dragged from the library onto the channel after the RGB fixtures.
    ASSERT_NE(dropLibraryCard(road->engine(), *view, FixtureModelKey(0, 5, 0), 9),
              Archive::INVALID_OBJECT);
    ASSERT_EQ(model->entries().size(), 4u);
    // An RGB fixture dropped on the last two channels of the first row goes on in the second.
    int columns = 1;
    while (columns < 512 && view->rectForChannel(columns).top() == 0)
        ++columns;
    ASSERT_NE(dropLibraryCard(road->engine(), *view, rgbType(), columns - 2),
              Archive::INVALID_OBJECT);
    ASSERT_EQ(model->entries().size(), 5u);
    settle(200);
    expectWhole(view->parentWidget(), "the patch page");
    // The fixtures of three channels read their names whole. A one-channel cell has the room
    // of a few letters for its name, which is shortened there and read whole in the cell's
    // tool tip.
    const auto shortened = view->renderer().shortenedLabels(view->viewport()->font());
    ASSERT_EQ(shortened.size(), 1u);
    const auto& [channel, label] = shortened.front();
    EXPECT_EQ(channel, 9);
    // No part of a fixture is a blank cell: where one goes on in the next row, its first cell
    // there shows its number.
    const std::vector<int> blank = view->renderer().blankSegments();
    EXPECT_TRUE(blank.empty()) << "channel " << (blank.empty() ? 0 : blank.front() + 1)
                               << " shows nothing";
    QWidget* cells = view->viewport();
    const QPoint at = view->rectForChannel(channel).center() - view->scrollState().scrollOffset;
    QHelpEvent help(QEvent::ToolTip, at, cells->mapToGlobal(at));
    QApplication::sendEvent(cells, &help);
    EXPECT_TRUE(QToolTip::text().contains(label)) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

TEST_P(LabelFitRoad, ThePresetChooserFits)
{
    ASSERT_NE(road->createTimelineScene(space), Archive::INVALID_OBJECT);
    TimelineElementPainter* painter = engineTimelineElementPainter(road->engine());
    painter->addPresetAction()->trigger();
    ASSERT_TRUE(AppRun::waitUntil([&] { return painter->isActive(); }, 10000));
    settle(200);
    auto* side = window->findChild<TimelineElementPainterWidget*>();
    ASSERT_NE(side, nullptr);
    ASSERT_TRUE(side->isVisible());
    expectWhole(window->propertiesPanel(), "the side panel");
    PresetTemplateLibraryWidget& chooser = *side->presetEditor()->libraryWidget();
    chooser.showPopup();
    settle(200);
    ASSERT_TRUE(chooser.popup()->isVisible());
    expectWhole(chooser.popup(), "the chooser's list");
    chooser.hidePopup();
    settle();
    // A preset placed and selected: the scene's properties with its length and the preset.
    ASSERT_TRUE(road->placePreset(QStringLiteral("Colour Sequence Chase")));
    settle(200);
    expectWhole(window->propertiesPanel(), "the timeline's properties");
    expectWhole(window->contextPanel(), "the timeline panel");
}

// Creates the scene (without opening it) through the scene painter's command; its id.
std::uint32_t addScene(ProgramRoad& road, std::uint8_t type, std::uint32_t spaceId,
                       const QPointF& at)
{
    auto command = std::make_unique<CreateSceneCommand>(type, SpaceLocation(spaceId, at), false,
                                                        road.engine());
    CreateSceneCommand* created = command.get();
    if (!road.undo().push(command))
        return Archive::INVALID_OBJECT;
    settle();
    return created->createdScene();
}

std::uint32_t addStation(ProgramRoad& road, std::uint32_t spaceId)
{
    const StationModel* model = road.engine().stationLibrary().entryAt(0);
    if (!model)
        return Archive::INVALID_OBJECT;
    auto command = std::make_unique<CreateStationCommand>(
        model->id, SpaceLocation(spaceId, QPointF(1000, -1000)), road.engine());
    CreateStationCommand* created = command.get();
    if (!road.undo().push(command))
        return Archive::INVALID_OBJECT;
    settle();
    return created->createdStation();
}

TEST_P(LabelFitRoad, NamesOfAThousandCharactersOrOfBlanksLeaveThePanelsLaidOut)
{
    const QString words = QStringLiteral("Lobby wall wash ").repeated(63).left(1000);
    const QString oneWord(1000, QLatin1Char('W'));
    const QString blanks(12, QLatin1Char(' '));
    const std::uint32_t wordy = addScene(*road, Scene::Static, space, QPointF(-1000, 1000));
    const std::uint32_t timeline = addScene(*road, Scene::Timeline, space, QPointF(0, 1000));
    const std::uint32_t blank = addScene(*road, Scene::Static, space, QPointF(1000, 1000));
    const std::uint32_t station = addStation(*road, space);
    for (std::uint32_t id : {wordy, timeline, blank, station})
        ASSERT_NE(id, Archive::INVALID_OBJECT);
    {
        Archive::EditTransaction transaction(road->dbId());
        Archive::ObjectPtr<Scene>::edit(wordy, road->dbId())->setUserName(words);
        Archive::ObjectPtr<Scene>::edit(timeline, road->dbId())->setUserName(oneWord);
        Archive::ObjectPtr<Scene>::edit(blank, road->dbId())->setUserName(blanks);
        Archive::ObjectPtr<Station>::edit(station, road->dbId())->setUserName(oneWord);
        transaction.commit();
    }
    settle();
    const QSize windowSize = window->size();
    const QList<int> rows = window->contextSplitter()->sizes();
    const QList<int> columns = window->browserSplitter()->sizes();
    const auto laidOut = [&](const char* what) {
        EXPECT_EQ(window->size(), windowSize) << what;
        EXPECT_EQ(window->contextSplitter()->sizes(), rows) << what;
        EXPECT_EQ(window->browserSplitter()->sizes(), columns) << what;
        expectFit(window->browser(), what);
        expectFit(window->propertiesPanel(), what);
        expectFit(window->stateToolBar(), what);
        expectFit(window->contextPanel(), what);
        for (QWidget* panel : {window->browser(), static_cast<QWidget*>(window->propertiesPanel()),
                               static_cast<QWidget*>(window->stateToolBar())}) {
            const QString overlapping = LabelFit::describe(LabelFit::overlaps(panel));
            EXPECT_TRUE(overlapping.isEmpty()) << what << ":\n" << overlapping.toStdString();
        }
    };

    // Each scene selected, as a click on it in the browser selects it.
    TovikSelectionManager& selection = *engineSelectionManager(road->engine());
    for (std::uint32_t id : {wordy, timeline, blank}) {
        bitvector ids(TovikSelectionManager::capacity(48));
        ids.set(id);
        selection.selectScenes(ids, SelectionManager::ClearAndSelect);
        settle(200);
        laidOut("a scene selected");
    }
    bitvector stations(TovikSelectionManager::capacity(50));
    stations.set(station);
    selection.selectStations(stations, SelectionManager::ClearAndSelect);
    settle(200);
    laidOut("the station selected");
    clickContextTab(*window, QStringLiteral("Network"));
    laidOut("the device cards");

    // Open in the scene editor, the long name heads the strip under the plan.
    SceneEditor* editor = engineSceneEditor(road->engine());
    editor->setCurrentScene(int(timeline));
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return road->engine().stateMachine().sceneEditor()->active(); }, 20000));
    settle(200);
    laidOut("the timeline open");
}

// The label-fit size and the size of a common laptop screen.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LabelFitRoad,
                         ::testing::Values(QSize(1280, 800), QSize(1600, 1000)),
                         [](const ::testing::TestParamInfo<QSize>& size) {
                             return std::to_string(size.param.width()) + "x" +
                                    std::to_string(size.param.height());
                         });

} // namespace
