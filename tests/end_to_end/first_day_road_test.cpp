// What a new user meets on the first day in the program as main builds it: the first save of a
// new project offers the name typed in the new-project helper as the file name; after an array
// is committed with its type still armed, the properties panel shows the fixtures it selected;
// the "+" pop-up opens on its main page of cards; arrow-key nudges move fixtures and stations
// and name their undo step.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "helpers/fixture_library/fixture_model_helper.h"
#include "helpers/new_project_helper.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "property_models/array_creation_tool_property_model.h"
#include "property_models/panels/fixture_property_widget.h"
#include "property_models/property_model_engine_services.h"

#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"

#include "widgets/no_selection_label.h"
#include "widgets/painter_widget.h"
#include "widgets/properties_stacked_widget.h"
#include "widgets/properties_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/fixture_painter_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/station.h"

#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

using namespace EndToEnd;

// A new project made with the new-project helper, its name typed on the profile page.
void typeProjectName(AppRun& run, const QString& name)
{
    run.helperUser.answer = [name](NewProjectHelper& helper) {
        QApplication::setActiveWindow(&helper);
        auto* page = static_cast<QWidget*>(helper.page(NewProjectHelper::ProfilePage));
        const QList<QLineEdit*> lines = page->findChildren<QLineEdit*>();
        if (!lines.isEmpty() && !name.isEmpty()) {
            QTest::mouseClick(lines.front(), Qt::LeftButton);
            QTest::keyClicks(lines.front(), name);
        }
        QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    };
}

struct ProposedName
{
    const char* test;
    const char* typed;
    const char* proposed;
};

class FirstSaveRoad : public ::testing::TestWithParam<ProposedName>
{
};

TEST_P(FirstSaveRoad, TheSaveDialogOffersTheProjectsName)
{
    const ProposedName& names = GetParam();
    AppRun run({}, AppRun::EditsMarkModified);
    typeProjectName(run, QString::fromUtf8(names.typed));
    ASSERT_TRUE(openNewProject(run));

    // The main menu's Save Project on a project never saved asks where to save it.
    QAction* save = ZelkorApp::action(ZelkorApp::SaveAction);
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString proposed = QString::fromUtf8(names.proposed);
    const QString path =
        folder.filePath(proposed.isEmpty() ? QStringLiteral("Chosen.tsproj") : proposed);
    run.ui->savePath = path;
    save->trigger();
    ASSERT_EQ(run.ui->saveRequests.size(), 1u);
    EXPECT_EQ(run.ui->saveRequests.front().proposedPath, proposed);
    EXPECT_EQ(run.ui->saveRequests.front().settingsKey, QStringLiteral("File/LastProject"));
    ASSERT_TRUE(QFileInfo::exists(path));

    // Saved once, Save Project as New offers the saved file.
    run.ui->savePath.clear();
    QAction* saveAs = ZelkorApp::action(ZelkorApp::SaveAsNewAction);
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    ASSERT_EQ(run.ui->saveRequests.size(), 2u);
    EXPECT_EQ(run.ui->saveRequests.back().proposedPath, path);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FirstSaveRoad,
    ::testing::Values(ProposedName{"Typed", "Atrium", "Atrium.tsproj"},
                      // Characters no file name may hold become "_": the name stays one file.
                      ProposedName{"Separators", "Hall A/B: east", "Hall A_B_ east.tsproj"},
                      ProposedName{"WithSuffix", "Lobby.tsproj", "Lobby.tsproj"},
                      // No name typed: nothing to offer.
                      ProposedName{"Unnamed", "", ""}),
    [](const ::testing::TestParamInfo<ProposedName>& info) {
        return std::string(info.param.test);
    });

// A new project with the type of the test in its library and one space of the road, shown in
// the window at 1600 x 1000.
class FirstDayRoad : public ::testing::Test
{
protected:
    void start(const FixtureModelKey& type)
    {
        presetNewProjectFixtureTypes({type});
        run = std::make_unique<AppRun>(QStringList(), AppRun::EditsMarkModified);
        ASSERT_TRUE(openNewProject(*run));
        road = std::make_unique<ProgramRoad>(*run);
        window().resize(1600, 1000);
        settle();
        // The plan fitted to the view at that size, whatever size the window opened at.
        window().planView()->zoomToFitAction()->trigger();
        settle();
        space = road->createSpace();
        ASSERT_NE(space, Archive::INVALID_OBJECT);
        settle(300);
    }
    void TearDown() override
    {
        PopoverWidget::closeAllPopovers();
        if (run && run->app)
            run->app->setProjectModified(false);
    }

    TovikAppEngine& engine() const { return road->engine(); }
    TovikGui& window() const { return *run->app->mainWindow(); }
    PainterWidget& painterPanel() const { return *window().painterPanel(); }
    int selectedFixtures() const
    {
        TovikSelectionManager* selection = engineSelectionManager(engine());
        return selection ? int(selection->selection(getArrayIdForType<Fixture>()).count()) : -1;
    }

    // The main window's "+" button, clicked as a user clicks it.
    void clickAddButton() const
    {
        auto* button = window().findChild<QToolButton*>(QStringLiteral("painterToolButton"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // A click on the card of the painter panel's main page that has the name.
    void clickPainterCard(const char* name) const
    {
        auto* card = painterPanel().findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(card, nullptr) << name;
        ASSERT_TRUE(card->isVisible()) << name;
        QTest::mouseClick(card, Qt::LeftButton, Qt::NoModifier, card->rect().center());
        settle();
    }
    // The first fixture type armed from its tile, through "+" and the Fixtures card.
    void armFirstType() const
    {
        clickAddButton();
        if (::testing::Test::HasFatalFailure())
            return;
        clickPainterCard("fixturePainterButton");
        if (::testing::Test::HasFatalFailure())
            return;
        armFirstFixtureTile(window());
        ASSERT_TRUE(engine().stateMachine().fixturePainter()->active()) << "no type armed";
    }

    std::unique_ptr<AppRun> run;
    std::unique_ptr<ProgramRoad> road;
    std::uint32_t space = Archive::INVALID_OBJECT;
};

TEST_F(FirstDayRoad, AfterAnArrayCommitThePanelShowsTheFixturesItSelected)
{
    start(FixtureModelKey(0, 5, 0));
    if (HasFatalFailure())
        return;
    armFirstType();
    if (HasFatalFailure())
        return;
    dragInSpace(window(), engine(), space);
    TovikStateMachine& machine = engine().stateMachine();
    ASSERT_TRUE(machine.fixtureArrayPainter()->active());
    ArrayCreationToolPropertyModel* array = engineArrayCreationToolModel(engine());
    ASSERT_NE(array, nullptr);
    const int laidOut = int(array->placements().size());
    ASSERT_GT(laidOut, 1);

    // A click away from the array commits it; the type stays armed for more fixtures.
    QWidget* viewport = window().planView()->viewport();
    const QPoint outside(24, viewport->height() - 24);
    sendPlanMouse(viewport, QEvent::MouseButtonPress, outside, Qt::LeftButton, Qt::LeftButton);
    sendPlanMouse(viewport, QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !machine.fixtureArrayPainter()->active(); }, 5000));
    settle(200);
    EXPECT_TRUE(machine.fixturePainter()->active()) << "the type is no longer armed";
    ASSERT_EQ(selectedFixtures(), laidOut) << "the commit selects the new fixtures";

    PropertiesWidget* panel = window().propertiesPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->stack()->currentWidget(), panel->stack()->noSelectionPage())
        << "the panel says nothing is selected while " << laidOut << " fixtures are";
    EXPECT_NE(shownWidget<FixturePropertyWidget>(), nullptr) << "no fixture properties show";
}

TEST_F(FirstDayRoad, EachOpeningOfTheAddPopupStartsOnTheMainPage)
{
    start(rgbType());
    if (HasFatalFailure())
        return;
    PainterWidget& panel = painterPanel();

    // Each sub-page opened from its card and left by closing the pop-up, then "+" again.
    const std::map<const char*, QWidget*> subPages{
        {"scenePainterButton", panel.scenesPage()},
        {"fixturePainterButton", panel.fixturesPage()},
    };
    for (const auto& [card, page] : subPages) {
        clickAddButton();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(panel.isVisible());
        EXPECT_EQ(panel.pages()->currentWidget(), panel.mainPage()) << card;
        clickPainterCard(card);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(panel.pages()->currentWidget(), page) << card;
        PopoverWidget::closeAllPopovers();
        settle();
        clickAddButton();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(panel.pages()->currentWidget(), panel.mainPage())
            << "the pop-up reopens on the page of " << card;
        PopoverWidget::closeAllPopovers();
        settle();
    }

    // With a type armed on the fixtures page, the pop-up keeps that page: leaving it would end
    // the painter.
    armFirstType();
    if (HasFatalFailure())
        return;
    clickAddButton();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(panel.pages()->currentWidget(), panel.fixturesPage());
    EXPECT_TRUE(engine().stateMachine().fixturePainter()->active());
}

// The fixtures page's tool button, clicked as the window system delivers a click (press and
// release at the pointer's place in the window), opens "Configure fixture library..." once the
// pop-up has closed.
TEST_F(FirstDayRoad, TheFixturesPageButtonOpensTheFixtureLibraryHelper)
{
    start(rgbType());
    if (HasFatalFailure())
        return;
    clickAddButton();
    if (HasFatalFailure())
        return;
    clickPainterCard("fixturePainterButton");
    if (HasFatalFailure())
        return;
    PainterWidget& panel = painterPanel();
    QToolButton* configure = nullptr;
    for (auto* button : panel.fixturesPage()->findChildren<QToolButton*>())
        if (button->defaultAction() &&
            button->defaultAction()->text() == QStringLiteral("Configure fixture library..."))
            configure = button;
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(configure->isVisible());
    ASSERT_TRUE(configure->isEnabled());

    // The helper runs modally: a timer notes it and closes it again.
    bool opened = false;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* helper = shownWidget<FixtureModelHelper>()) {
            opened = true;
            helper->reject();
        }
    });
    watch.start();
    QWindow* window = configure->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint at = configure->mapTo(configure->window(), configure->rect().center());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    settle(50);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(AppRun::waitUntil([&] { return opened; }, 5000))
        << "the button closed the pop-up and opened nothing";
    watch.stop();
    EXPECT_FALSE(panel.isVisible()) << "the pop-up stays over the helper";
}

// The tool tip a widget shows when the pointer rests on it.
QString restingToolTip(QWidget* widget)
{
    QToolTip::hideText();
    const QPoint at = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

QPointF instancePosition(int dbId, std::uint32_t fixture)
{
    for (Archive::ObjectIterator<FixtureInstance> instances(dbId); instances.next();)
        if (instances.get()->getFixtureId() == fixture)
            return instances.get()->getPosition();
    return QPointF(-1e9, -1e9);
}

QPointF stationPosition(int dbId, std::uint32_t station)
{
    const auto found = Archive::ConstObjectPtr<Station>::find(station, dbId);
    return found ? found->getSpaceLocation().position : QPointF(-1e9, -1e9);
}

class NudgeRoad : public FirstDayRoad
{
protected:
    // The arrow key twice on the plan with something selected: the selection moves right in one
    // undo step of the text, which the tool bar's undo button names; Ctrl+Z takes it back.
    void nudgeTwice(const std::function<QPointF()>& position, const QString& stepText)
    {
        const QPointF before = position();
        QUndoStack& project = road->undo().projectStack();
        const int steps = project.count();
        TovikPlanView* view = window().planView();
        window().activateWindow();
        view->setFocus();
        QTest::keyClick(view->viewport(), Qt::Key_Right);
        settle();
        QTest::keyClick(view->viewport(), Qt::Key_Right);
        settle();
        ASSERT_GT(position().x(), before.x()) << "the arrow key moves nothing";
        ASSERT_EQ(project.count(), steps + 1) << "two nudges of one selection are one step";
        EXPECT_EQ(project.text(project.count() - 1), stepText);

        QAction* undo = road->undo().undoAction();
        QWidget* button = nullptr;
        for (QToolBar* bar : window().findChildren<QToolBar*>())
            if (QWidget* shown = bar->widgetForAction(undo); shown && shown->isVisible())
                button = shown;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(restingToolTip(button), QStringLiteral("Undo ") + stepText);
        QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(AppRun::waitUntil([&] { return position() == before; }, 5000));
    }
};

TEST_F(NudgeRoad, AFixtureNudgeIsNamedInTheUndoToolTip)
{
    start(rgbType());
    if (HasFatalFailure())
        return;
    const std::vector<std::uint32_t> fixtures = road->placeFixtures(space, rgbType(), 2);
    ASSERT_EQ(fixtures.size(), 2u);
    window().planView()->zoomToFitAction()->trigger();
    settle();
    // The first fixture clicked on the plan.
    const QRectF area = enginePlanScene(engine())->spaceItem(space)->sceneBoundingRect();
    clickPlan(window(), QPointF(area.left() + area.width() / 3, area.center().y()));
    settle(200);
    ASSERT_EQ(selectedFixtures(), 1);
    nudgeTwice([&] { return instancePosition(road->dbId(), fixtures.front()); },
               QStringLiteral("Set Fixture Position"));
}

TEST_F(NudgeRoad, AStationMovesByTheArrowKeysAndItsNudgeIsNamed)
{
    start(rgbType());
    if (HasFatalFailure())
        return;
    auto create = std::make_unique<CreateStationCommand>(
        engine().stationLibrary().entryAt(0)->id, SpaceLocation(space, QPointF(0, 0)), engine());
    CreateStationCommand* created = create.get();
    ASSERT_TRUE(road->undo().push(create));
    settle();
    const std::uint32_t station = created->createdStation();
    ASSERT_NE(station, Archive::INVALID_OBJECT);
    engineSelectionManager(engine())->selectStation(station, SelectionManager::ClearAndSelect);
    settle(200);
    nudgeTwice([&] { return stationPosition(road->dbId(), station); },
               QStringLiteral("Set Device Position"));
}

} // namespace
