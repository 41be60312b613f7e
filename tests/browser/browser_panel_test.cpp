// The project browser: its tiles and tool bar, how it follows contexts, features and the
// user-interface states, how it routes selection changes and created objects, and its context
// menus.
#include "browser_test.h"

#include "browser/browser.h"
#include "browser/browser_item_view.h"

#include "models/fixture_filter_model.h"
#include "models/fixtures.h"
#include "models/item_model_engine_services.h"

#include "widgets/util/object_context_menus.h"

#include "appengine/gui_features_manager.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"

#include "model/gui_features.h"
#include "model/programming/scene.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using BrowserTest::BrowserEngineTest;

class BrowserPanelTest : public BrowserEngineTest
{
protected:
    void SetUp() override
    {
        BrowserEngineTest::SetUp();
        activateWatched();
        browser = std::make_unique<Browser>(*engine);
        browser->resize(320, 600);
        browser->show();
        setContextMenuExec([this](QMenu&, const QPoint&) {
            ++menus;
            return nullptr;
        });
    }

    void TearDown() override
    {
        setContextMenuExec({});
        browser.reset();
        BrowserEngineTest::TearDown();
    }

    void addFixtures(int count)
    {
        edit([count] {
            for (int id = 1; id <= count; ++id)
                addFixture(Archive::ObjectId(id), std::uint32_t(id), QStringLiteral("F%1").arg(id));
        });
    }

    QAbstractItemView* view(Browser::Tile tile) const { return browser->tileView(tile); }

    void setContext(int context) { engine->contextManager().setContext(TovikContext(context)); }

    std::unique_ptr<Browser> browser;
    int menus = 0;
};

TEST_F(BrowserPanelTest, TheToolBarListsTheTilesWithTheirTextsAndStartsOnFixtures)
{
    const auto* toolBar = browser->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    QStringList names;
    for (const QAction* action : toolBar->actions())
        names << action->objectName();
    EXPECT_EQ(names, (QStringList{"scenes", "media", "fixtures", "spaces", "devices"}));
    EXPECT_TRUE(browser->tileAction(Browser::FixturesTile)->isChecked());
    EXPECT_EQ(browser->currentTile(), Browser::FixturesTile);
    const QAction* fixtures = browser->tileAction(Browser::FixturesTile);
    EXPECT_EQ(fixtures->text(), "Fixtures");
    EXPECT_TRUE(fixtures->toolTip().contains("View and manage fixtures in the project"));
    const std::pair<Browser::Tile, const char*> emptyTexts[] = {
        {Browser::FixturesTile, "There are no fixtures"},
        {Browser::DevicesTile, "There are no devices"},
        {Browser::ScenesTile, "There are no scenes"},
        {Browser::SpacesTile, "There are no spaces"},
        {Browser::MediaTile, "There is no media"}};
    for (const auto& [tile, text] : emptyTexts)
        EXPECT_EQ(static_cast<BrowserItemView<QListView>*>(view(tile))->emptyText, text);
    EXPECT_EQ(browser->objectName(), QString());
}

TEST_F(BrowserPanelTest, ContextsChooseTheirTileOutsideTheSceneEditor)
{
    const std::pair<int, Browser::Tile> cases[] = {
        {2, Browser::SpacesTile},  {3, Browser::DevicesTile}, {4, Browser::ScenesTile},
        {5, Browser::SpacesTile},  {6, Browser::MediaTile},   {1, Browser::FixturesTile},
        {7, Browser::FixturesTile}};
    for (const auto& [context, tile] : cases) {
        setContext(context);
        EXPECT_EQ(browser->currentTile(), tile) << context;
    }

    openInMachine();
    setContext(4);
    post<ActivateSceneEditorEvent>();
    browser->tileAction(Browser::MediaTile)->trigger();
    setContext(2);
    EXPECT_EQ(browser->currentTile(), Browser::MediaTile);
    post<DeactivateSceneEditorEvent>();
    ASSERT_FALSE(machine().sceneEditor()->active());
    browser->tileAction(Browser::FixturesTile)->trigger();
    post<ActivateSceneEditorEvent>();
    EXPECT_EQ(browser->currentTile(), Browser::MediaTile);
}

TEST_F(BrowserPanelTest, SwitchingOffStationsHidesTheDevicesTileAndShowsFixtures)
{
    GuiFeatures features;
    features.setState(41, GuiFeatures::Enabled);
    engine->guiFeaturesManager().update(features);
    ASSERT_TRUE(browser->tileAction(Browser::DevicesTile)->isVisible());
    browser->tileAction(Browser::DevicesTile)->trigger();
    ASSERT_EQ(browser->currentTile(), Browser::DevicesTile);
    features.setState(41, GuiFeatures::Disabled);
    engine->guiFeaturesManager().update(features);
    EXPECT_FALSE(browser->tileAction(Browser::DevicesTile)->isVisible());
    EXPECT_EQ(browser->currentTile(), Browser::FixturesTile);
    features.setState(41, GuiFeatures::Enabled);
    engine->guiFeaturesManager().update(features);
    EXPECT_TRUE(browser->tileAction(Browser::DevicesTile)->isVisible());
}

TEST_F(BrowserPanelTest, StatesSetRenamingSelectionAndTheFixtureFilter)
{
    addFixtures(3);
    setContext(4);
    openInMachine();
    // Arrange renames on a click on the selected row; Select shows the context's tile.
    EXPECT_EQ(browser->currentTile(), Browser::ScenesTile);
    for (int tile = 0; tile < Browser::TileCount; ++tile) {
        EXPECT_EQ(view(Browser::Tile(tile))->editTriggers(), QAbstractItemView::SelectedClicked);
        EXPECT_EQ(view(Browser::Tile(tile))->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    post<ActivateScenePainterEvent>();
    EXPECT_EQ(view(Browser::ScenesTile)->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(view(Browser::FixturesTile)->selectionMode(), QAbstractItemView::NoSelection);
    post<ExitCurrentModeEvent>();

    post<ActivateFixtureOrderEditorEvent>();
    EXPECT_EQ(view(Browser::SpacesTile)->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view(Browser::FixturesTile)->selectionMode(), QAbstractItemView::ExtendedSelection);
    post<ExitCurrentModeEvent>();
    EXPECT_EQ(view(Browser::FixturesTile)->model()->rowCount(), 3);
}

TEST_F(BrowserPanelTest, AStaticOrDynamicSceneFiltersTheFixturesToItsOwn)
{
    addFixtures(3);
    edit([] {
        const std::uint8_t types[] = {Scene::Static, Scene::Dynamic, Scene::Timeline};
        for (Archive::ObjectId id = 0; id < 3; ++id) {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(types[id]);
            scene->setUserObjectId(UserObjectId(id + 1, QStringLiteral("S%1").arg(id)));
            Archive::ObjectId sceneId = id + 1;
            Archive::addObject(48, sceneId, scene);
        }
    });
    ASSERT_NE(sceneEditor, nullptr);
    sceneEditor->fixtures.set(2);
    QAbstractItemView* fixtures = view(Browser::FixturesTile);
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 3}, {-1, 3}, {2, 1}, {9, 3}};
    for (const auto& [sceneId, rows] : cases) {
        sceneEditor->setCurrentScene(sceneId);
        EXPECT_EQ(fixtures->model()->rowCount(), rows) << sceneId;
        EXPECT_EQ(fixtures->selectionMode(), rows == 1 ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::NoSelection);
    }
}

TEST_F(BrowserPanelTest, SelectionChangesReachTheBridgesAndCreatedObjectsScrollToTheLowestId)
{
    addFixtures(60);
    openInMachine();
    TovikSelectionManager* selection = engineSelectionManager(*engine);
    ASSERT_NE(selection, nullptr);
    QObject::connect(selection, &SelectionManager::selectionChanged, browser.get(),
                     [this](IdChangeSet deselected, IdChangeSet selected) {
                         browser->onSelectionChanged(deselected, selected);
                     });
    selection->selectFixture(4, SelectionManager::ClearAndSelect);
    const QModelIndexList selected =
        view(Browser::FixturesTile)->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data(257).toUInt(), 4u);

    QAbstractItemView* fixtures = view(Browser::FixturesTile);
    const auto isShown = [fixtures](unsigned id) {
        const QModelIndex index = ArchiveObjectModel::indexForObjectId(fixtures->model(), id);
        return fixtures->viewport()->rect().intersects(fixtures->visualRect(index));
    };
    ASSERT_FALSE(isShown(55));
    bitvector ids(2000);
    ids.set(58);
    ids.set(55);
    browser->scrollToCreatedObjects(19, ids);
    EXPECT_FALSE(isShown(55));
    browser->scrollToCreatedObjects(2, bitvector(2000));
    browser->scrollToCreatedObjects(2, ids);
    EXPECT_TRUE(isShown(55));
    browser->onObjectCreated(2, 1);
    EXPECT_TRUE(isShown(1));
    // An id without a row (removed meanwhile) scrolls nothing.
    fixtures->scrollToBottom();
    const int position = fixtures->verticalScrollBar()->value();
    ASSERT_GT(position, 0);
    bitvector removed(2000);
    removed.set(1500);
    browser->scrollToCreatedObjects(2, removed);
    EXPECT_EQ(fixtures->verticalScrollBar()->value(), position);
}

// A left-button mouse event on the view's viewport with the modifiers, as the window system
// sends it.
void sendMouse(QAbstractItemView& view, QEvent::Type type, const QPoint& at,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QWidget* port = view.viewport();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, port->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(port, &event);
}

TEST_F(BrowserPanelTest, ADragFromASelectedCardCarriesTheWholeSelectionWhateverTheModifier)
{
    addFixtures(3);
    openInMachine();
    TovikSelectionManager* selection = engineSelectionManager(*engine);
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(painter, nullptr);
    QObject::connect(selection, &SelectionManager::selectionChanged, browser.get(),
                     [this](IdChangeSet deselected, IdChangeSet selected) {
                         browser->onSelectionChanged(deselected, selected);
                     });
    QAbstractItemView* fixtures = view(Browser::FixturesTile);
    ASSERT_EQ(fixtures->selectionMode(), QAbstractItemView::ExtendedSelection);
    const QModelIndex third = ArchiveObjectModel::indexForObjectId(fixtures->model(), 3);
    const QPoint press = fixtures->visualRect(third).center();
    const QPoint step(QApplication::startDragDistance() / 2 + 1, 0);
    using Order = std::vector<std::uint32_t>;
    using Calls = std::vector<std::string>;
    struct Case
    {
        const char* gesture;
        Qt::KeyboardModifiers modifiers;
        bool drag;
        Order order;
        Calls calls;
    };
    // Fixtures 1 and 3 selected, card 3 pressed.
    const Case cases[] = {
        {"Ctrl+drag", Qt::ControlModifier, true, {1, 3}, {"drag selection"}},
        {"drag", Qt::NoModifier, true, {1, 3}, {"drag selection"}},
        {"Ctrl+click", Qt::ControlModifier, false, {1}, {}},
        {"click", Qt::NoModifier, false, {3}, {}},
    };
    for (const Case& c : cases) {
        selection->selectFixture(1, SelectionManager::ClearAndSelect);
        selection->selectFixture(3, SelectionManager::Select);
        ASSERT_EQ(selection->selectedFixtureOrder(), (Order{1, 3}));
        painter->calls.clear();
        sendMouse(*fixtures, QEvent::MouseButtonPress, press, Qt::LeftButton, c.modifiers);
        if (c.drag) {
            sendMouse(*fixtures, QEvent::MouseMove, press + step, Qt::LeftButton, c.modifiers);
            sendMouse(*fixtures, QEvent::MouseMove, press + step * 4, Qt::LeftButton, c.modifiers);
        } else {
            sendMouse(*fixtures, QEvent::MouseButtonRelease, press, Qt::NoButton, c.modifiers);
        }
        EXPECT_EQ(painter->calls, c.calls) << c.gesture;
        EXPECT_EQ(selection->selectedFixtureOrder(), c.order) << c.gesture;
        EXPECT_EQ(fixtures->selectionModel()->isSelected(third),
                  std::find(c.order.begin(), c.order.end(), 3u) != c.order.end())
            << c.gesture;
    }
}

// In Arrange a click on a selected card renames it in place once the double-click interval has
// passed; a Ctrl+click deselects the card and so must not rename it.
TEST_F(BrowserPanelTest, ACtrlClickOnASelectedCardDeselectsItWithoutRenamingIt)
{
    addFixtures(3);
    openInMachine();
    TovikSelectionManager* selection = engineSelectionManager(*engine);
    ASSERT_NE(selection, nullptr);
    QObject::connect(selection, &SelectionManager::selectionChanged, browser.get(),
                     [this](IdChangeSet deselected, IdChangeSet selected) {
                         browser->onSelectionChanged(deselected, selected);
                     });
    QAbstractItemView* fixtures = view(Browser::FixturesTile);
    ASSERT_EQ(fixtures->editTriggers(), QAbstractItemView::SelectedClicked);
    const QModelIndex third = ArchiveObjectModel::indexForObjectId(fixtures->model(), 3);
    const QPoint at = fixtures->visualRect(third).center();
    struct Case
    {
        const char* gesture;
        Qt::KeyboardModifiers modifiers;
        bool move;
        bool renames;
        std::vector<std::uint32_t> order;
    };
    // A move shorter than the drag distance starts no drag: the gesture stays a click.
    const Case cases[] = {
        {"Ctrl+click", Qt::ControlModifier, false, false, {1}},
        {"Ctrl+click with a small move", Qt::ControlModifier, true, false, {1}},
        {"click", Qt::NoModifier, false, true, {3}},
    };
    for (const Case& c : cases) {
        selection->selectFixture(1, SelectionManager::ClearAndSelect);
        selection->selectFixture(3, SelectionManager::Select);
        sendMouse(*fixtures, QEvent::MouseButtonPress, at, Qt::LeftButton, c.modifiers);
        if (c.move)
            sendMouse(*fixtures, QEvent::MouseMove, at + QPoint(1, 0), Qt::LeftButton, c.modifiers);
        sendMouse(*fixtures, QEvent::MouseButtonRelease, at, Qt::NoButton, c.modifiers);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < QApplication::doubleClickInterval() + 200)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        bool editing = false;
        for (QLineEdit* editor : fixtures->findChildren<QLineEdit*>())
            editing = editing || editor->isVisible();
        EXPECT_EQ(editing, c.renames) << c.gesture;
        EXPECT_EQ(selection->selectedFixtureOrder(), c.order) << c.gesture;
        fixtures->closePersistentEditor(third);
        fixtures->setCurrentIndex(QModelIndex());
        fixtures->setFocus();
        QApplication::processEvents();
    }
}

TEST_F(BrowserPanelTest, ContextMenusOpenOnRowsOnlyAndNotForARowRemovedMeanwhile)
{
    addFixtures(2);
    openInMachine();
    QAbstractItemView* fixtures = view(Browser::FixturesTile);
    emit fixtures->customContextMenuRequested(QPoint(10, fixtures->viewport()->height() - 2));
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(machine().select()->active());
    const QPoint onRow = fixtures->visualRect(fixtures->model()->index(0, 0)).center();
    emit fixtures->customContextMenuRequested(onRow);
    EXPECT_EQ(menus, 1);

    // The pending calls that run before the menu remove the fixture under the pointer.
    QMetaObject::invokeMethod(
        &machine(), [this] { edit([] { removeFixture(1); }); }, Qt::QueuedConnection);
    emit fixtures->customContextMenuRequested(onRow);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(fixtures->model()->rowCount(), 1);
}

TEST_F(BrowserPanelTest, ACardRenamedInPlacePushesOneRename)
{
    addFixtures(1);
    openInMachine();
    QAbstractItemView* fixtures = view(Browser::FixturesTile);
    const QModelIndex row = fixtures->model()->index(0, 0);
    ASSERT_TRUE(fixtures->model()->flags(row) & Qt::ItemIsEditable);
    const int before = undoCount();
    EXPECT_TRUE(fixtures->model()->setData(row, QStringLiteral("Wash"), Qt::EditRole));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(lastUndoText(), "Set fixture name");
}

TEST_F(BrowserPanelTest, DoubleClicksEditTheSceneAndUseTheClip)
{
    ASSERT_NE(sceneEditor, nullptr);
    openInMachine();
    QStandardItemModel rows;
    rows.appendRow(new QStandardItem("row"));
    rows.setData(rows.index(0, 0), 6u, 257);
    emit view(Browser::ScenesTile)->doubleClicked(rows.index(0, 0));
    emit view(Browser::MediaTile)->doubleClicked(rows.index(0, 0));
    post<ActivateFixtureOrderEditorEvent>();
    emit view(Browser::ScenesTile)->doubleClicked(rows.index(0, 0));
    EXPECT_EQ(sceneEditor->calls, (std::vector<std::string>{"scene 6", "clip 6"}));
}

} // namespace
