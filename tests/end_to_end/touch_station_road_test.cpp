// Configuring a touch station in the program as main builds it: a touch station tile of the
// painter panel's Devices page and one click in a space open "Configure Device Interface" on
// "Select a theme" with the new station selected, and Cancel leaves no station; a station
// selected on the plan offers "Edit interface..." on the properties panel's tool bar, which
// opens the dialog on "Configure pages"; Next, Next and Finish on the settings page leave one
// undo step, "Undo Configure Device Interface", that undoes and redoes; the station's right-click
// menu opens it too, and stations of two spaces leave the action disabled. A tile dragged from
// the Devices page and dropped in a space opens the dialog once the drag has ended. The
// checkpoint strip walks the pages with clicks, and Backspace in a page name edits the name and
// deletes no station; the name Finish writes is the station's.
#include "program_road.h"

#include "helpers/touch_station/configure_touch_station_helper.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/project_page_card_delegate.h"
#include "helpers/touch_station/project_page_templates_model.h"
#include "helpers/touch_station/rename_project_pages_page.h"
#include "helpers/touch_station/select_project_pages_page.h"
#include "helpers/touch_station/select_skin_tag_widget.h"
#include "helpers/touch_station/select_tagset_page.h"
#include "helpers/touch_station/set_skin_main_page.h"
#include "helpers/touch_station/tagged_skins_model.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "widgets/util/helper/helper_checkpoint_widget.h"

#include "property_models/property_model_engine_services.h"
#include "property_models/station_property_model.h"

#include "plan/plan_engine_services.h"
#include "plan/station_painter.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"
#include "plan/tovik_plan_station_item.h"

#include "widgets/card_button.h"
#include "widgets/painter_widget.h"
#include "widgets/station_library_view.h"
#include "widgets/station_library_widget.h"
#include "widgets/station_painter_access.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "operations/tag_creation.h"

#include "model/remote_device.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/touch_station.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace EndToEnd;

// Runs the inspection on the first visible configuration dialog while the modal loop turns.
class DialogDriver
{
public:
    explicit DialogDriver(std::function<void(ConfigureTouchStationHelper&)> drive)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this, drive] {
            if (opened)
                return;
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* helper = qobject_cast<ConfigureTouchStationHelper*>(widget);
                if (!helper || !helper->isVisible())
                    continue;
                opened = true;
                drive(*helper);
                return;
            }
        });
        m_timer.start();
    }
    bool opened = false;

private:
    QTimer m_timer;
};

HelperPageId currentPageId(const ConfigureTouchStationHelper& helper)
{
    return helper.pageId(helper.getCurrentPage()).value_or(-1);
}

std::size_t touchStationCount(int dbId)
{
    return Archive::objectCount(getArrayIdForType<TouchStation>(), dbId);
}

std::size_t remoteDeviceCount(int dbId)
{
    return Archive::objectCount(getArrayIdForType<RemoteDevice>(), dbId);
}

QToolButton* visibleButtonOf(QAction* action)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* button = qobject_cast<QToolButton*>(widget);
        if (button && button->defaultAction() == action && button->isVisible())
            return button;
    }
    return nullptr;
}

TEST(TouchStationRoad, APlacedTouchStationOpensTheDialogAndEditInterfaceConfiguresIt)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    ProgramRoad road(run);
    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    TovikGui& window = *run.app->mainWindow();
    window.planView()->zoomToFitAction()->trigger();
    settle();
    TovikPlanScene* scene = enginePlanScene(engine);
    ASSERT_TRUE(scene && scene->spaceItem(space));
    const QPointF middle = scene->spaceItem(space)->sceneBoundingRect().center();
    const std::size_t stationsBefore = touchStationCount(road.dbId());
    const std::size_t devicesBefore = remoteDeviceCount(road.dbId());

    // The painter panel's Devices page, the first (touch station) tile, one click in the space.
    window.addPopoverAction()->showPopover();
    settle();
    PainterWidget* panel = window.painterPanel();
    ASSERT_NE(panel, nullptr);
    panel->devicesAction()->trigger();
    settle();
    StationLibraryView* tiles = panel->stationLibrary()->view();
    ASSERT_GT(tiles->model()->rowCount(), 0);
    QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tiles->visualRect(tiles->model()->index(0, 0)).center());
    PopoverWidget::closeAllPopovers();
    settle();
    ASSERT_FALSE(StationPainterAccess::of(engine)->stationModelKey().isNull());
    HelperPageId firstPage = -1;
    QString title;
    std::size_t selectedWhileOpen = 0;
    std::size_t stationsWhileOpen = 0;
    std::size_t devicesWhileOpen = 0;
    {
        DialogDriver cancel([&](ConfigureTouchStationHelper& helper) {
            firstPage = currentPageId(helper);
            title = helper.title();
            selectedWhileOpen = engineSelectionManager(engine)->selection(50).count();
            stationsWhileOpen = touchStationCount(road.dbId());
            devicesWhileOpen = remoteDeviceCount(road.dbId());
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        });
        clickPlan(window, middle);
        ASSERT_TRUE(AppRun::waitUntil([&] { return cancel.opened; }, 20000));
        settle();
    }
    EXPECT_EQ(title, QStringLiteral("Configure Device Interface"));
    EXPECT_EQ(firstPage, ConfigureTouchStationHelper::SelectThemePageId);
    EXPECT_EQ(stationsWhileOpen, stationsBefore + 1);
    EXPECT_EQ(devicesWhileOpen, devicesBefore + 1);
    EXPECT_EQ(selectedWhileOpen, 1u);
    EXPECT_EQ(touchStationCount(road.dbId()), stationsBefore);
    EXPECT_EQ(remoteDeviceCount(road.dbId()), devicesBefore);
    EXPECT_FALSE(engineSelectionManager(engine)->selection(50).any());

    // A station placed in the space and selected: "Edit interface..." on the tool bar.
    auto create = std::make_unique<CreateStationCommand>(
        engine.stationLibrary().entryAt(0)->id, SpaceLocation(space, QPointF(0, 0)), engine);
    CreateStationCommand* created = create.get();
    ASSERT_TRUE(road.undo().push(create));
    settle();
    const std::uint32_t station = created->createdStation();
    engineSelectionManager(engine)->selectStation(station, SelectionManager::ClearAndSelect);
    settle(300);
    StationPropertyModel* model = engineStationPropertyModel(engine);
    ASSERT_NE(model, nullptr);
    QAction* edit = model->action(StationPropertyModel::EditInterface);
    ASSERT_TRUE(edit->isEnabled());
    EXPECT_TRUE(edit->toolTip().contains(QStringLiteral("Configure the selected device")))
        << edit->toolTip().toStdString();
    QToolButton* button = nullptr;
    ASSERT_TRUE(
        AppRun::waitUntil([&] { return (button = visibleButtonOf(edit)) != nullptr; }, 10000));
    const int steps = road.undo().projectStack().count();
    std::vector<HelperPageId> seen;
    {
        DialogDriver finish([&](ConfigureTouchStationHelper& helper) {
            seen.push_back(currentPageId(helper));
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            seen.push_back(currentPageId(helper));
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            seen.push_back(currentPageId(helper));
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(AppRun::waitUntil([&] { return finish.opened; }, 20000));
        settle();
    }
    using Id = ConfigureTouchStationHelper::PageId;
    EXPECT_EQ(seen,
              (std::vector<HelperPageId>{Id::ConfigureFixturePagesPageId,
                                         Id::SelectProjectPagesPageId, Id::StationSettingsPageId}));
    QUndoStack& stack = road.undo().projectStack();
    ASSERT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Configure Device Interface"));
    EXPECT_EQ(road.undo().undoAction()->text(), QStringLiteral("Undo Configure Device Interface"));
    stack.undo();
    stack.redo();
    EXPECT_TRUE(Archive::ConstObjectPtr<TouchStation>::find(station, road.dbId()));

    // The station's right-click menu on the plan: its first entry opens the same dialog.
    TovikPlanStationItem* item = scene->stationItem(station);
    ASSERT_NE(item, nullptr);
    QStringList entries;
    HelperPageId fromMenu = -1;
    {
        DialogDriver cancel([&](ConfigureTouchStationHelper& helper) {
            fromMenu = currentPageId(helper);
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        });
        QTimer menuClicker;
        menuClicker.setInterval(20);
        QObject::connect(&menuClicker, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !entries.isEmpty())
                return;
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    entries << action->text();
            QAction* first = menu->actions().value(0);
            if (first && first->isEnabled())
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(first).center());
            else
                menu->close();
        });
        menuClicker.start();
        TovikPlanView* view = window.planView();
        const QPoint at = view->mapFromScene(item->sceneBoundingRect().center());
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at,
                                    view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view->viewport(), &menuEvent);
        ASSERT_TRUE(AppRun::waitUntil([&] { return cancel.opened; }, 20000))
            << entries.join(',').toStdString();
        settle();
    }
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.front(), QStringLiteral("Edit interface..."));
    EXPECT_EQ(fromMenu, Id::ConfigureFixturePagesPageId);
    EXPECT_EQ(stack.count(), steps + 1);

    // Stations of two spaces: the action stays disabled.
    const std::uint32_t otherSpace = road.createSpace();
    auto another = std::make_unique<CreateStationCommand>(
        engine.stationLibrary().entryAt(0)->id, SpaceLocation(otherSpace, QPointF(0, 0)), engine);
    CreateStationCommand* anotherCreated = another.get();
    ASSERT_TRUE(road.undo().push(another));
    settle();
    TovikSelectionManager& selection = *engineSelectionManager(engine);
    selection.selectStation(station, SelectionManager::ClearAndSelect);
    selection.selectStation(anotherCreated->createdStation(), SelectionManager::Select);
    settle(300);
    EXPECT_FALSE(edit->isEnabled());
}

void sendDragMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                   Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The Devices page's touch station tile dragged onto a space: the drop arrives inside the drag's
// loop, where no dialog may open; the dialog opens on "Select a theme" once the drag has ended,
// and Cancel leaves no station or device.
TEST(TouchStationRoad, ADroppedTouchStationTileOpensTheDialogOnceTheDragHasEnded)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    ProgramRoad road(run);
    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    TovikGui& window = *run.app->mainWindow();
    window.planView()->zoomToFitAction()->trigger();
    settle();
    TovikPlanScene* scene = enginePlanScene(engine);
    ASSERT_TRUE(scene && scene->spaceItem(space));
    const QPointF middle = scene->spaceItem(space)->sceneBoundingRect().center();
    auto* painter = dynamic_cast<StationPainter*>(StationPainterAccess::of(engine));
    ASSERT_NE(painter, nullptr);
    const std::size_t stationsBefore = touchStationCount(road.dbId());
    const std::size_t devicesBefore = remoteDeviceCount(road.dbId());

    // The drag's loop: the events a drop on the plan sends, and a drag long enough (a second) to
    // end the placing once dropped.
    TovikPlanView* planView = window.planView();
    QWidget* plan = planView->viewport();
    int drops = 0;
    bool dropAccepted = false;
    bool dragging = false;
    bool dialogDuringDrag = false;
    qint64 clock = 0;
    painter->setTimedDragHooks(
        {[&](QDrag& drag, Qt::DropActions actions) {
             dragging = true;
             // A real drag turns the event loop while it runs.
             settle();
             const QMimeData* data = drag.mimeData();
             const QPoint at = planView->mapFromScene(middle);
             QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(plan, &enter);
             QDragMoveEvent move(at + QPoint(1, 1), actions, data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(plan, &move);
             QDropEvent drop(at + QPoint(1, 1), actions, data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(plan, &drop);
             ++drops;
             dropAccepted = drop.isAccepted();
             settle();
             clock += 1000 * 1000;
             dragging = false;
             return dropAccepted ? Qt::CopyAction : Qt::IgnoreAction;
         },
         [&] { return clock; }});

    // The tool bar's Add button opens the painter panel; the tiles take a drag once shown.
    window.addPopoverAction()->showPopoverFrom(&window);
    settle();
    PainterWidget* panel = window.painterPanel();
    ASSERT_NE(panel, nullptr);
    panel->devicesAction()->trigger();
    settle();
    StationLibraryView* tiles = panel->stationLibrary()->view();
    ASSERT_GT(tiles->model()->rowCount(), 0);
    ASSERT_TRUE(AppRun::waitUntil([&] { return tiles->isVisible(); }, 10000));
    HelperPageId firstPage = -1;
    std::size_t stationsWhileOpen = 0;
    std::size_t devicesWhileOpen = 0;
    bool selectedWhileOpen = false;
    {
        DialogDriver cancel([&](ConfigureTouchStationHelper& helper) {
            dialogDuringDrag = dragging;
            firstPage = currentPageId(helper);
            stationsWhileOpen = touchStationCount(road.dbId());
            devicesWhileOpen = remoteDeviceCount(road.dbId());
            const bitvector& selected = engineSelectionManager(engine)->selection(50);
            selectedWhileOpen =
                selected.count() == 1 && selected.test(std::size_t(helper.stations().find_first()));
            QTest::mouseClick(helper.cancelButton(), Qt::LeftButton);
        });
        QWidget* list = tiles->viewport();
        const QPoint from = tiles->visualRect(tiles->model()->index(0, 0)).center();
        sendDragMouse(list, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            sendDragMouse(list, QEvent::MouseMove, from + QPoint(0, 10 * step), Qt::NoButton,
                          Qt::LeftButton);
        sendDragMouse(list, QEvent::MouseButtonRelease, from + QPoint(0, 40), Qt::LeftButton,
                      Qt::NoButton);
        ASSERT_TRUE(AppRun::waitUntil([&] { return cancel.opened; }, 20000))
            << "drops " << drops << ", accepted " << dropAccepted;
        settle();
    }
    painter->setTimedDragHooks({});
    PopoverWidget::closeAllPopovers();
    settle();
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(dropAccepted);
    EXPECT_FALSE(dialogDuringDrag);
    EXPECT_EQ(firstPage, ConfigureTouchStationHelper::SelectThemePageId);
    EXPECT_EQ(stationsWhileOpen, stationsBefore + 1);
    EXPECT_EQ(devicesWhileOpen, devicesBefore + 1);
    EXPECT_TRUE(selectedWhileOpen);
    EXPECT_EQ(touchStationCount(road.dbId()), stationsBefore);
    EXPECT_EQ(remoteDeviceCount(road.dbId()), devicesBefore);
    EXPECT_FALSE(engineSelectionManager(engine)->selection(50).any());
    EXPECT_TRUE(StationPainterAccess::of(engine)->stationModelKey().isNull());
}

// The mouse moved onto checkpoint index of the dialog's strip and clicked there.
void clickCheckpoint(ConfigureTouchStationHelper& helper, int index)
{
    auto* strip = helper.findChild<HelperCheckpointWidget*>();
    if (!strip)
        return;
    const QPoint at(strip->width() / 2, int(strip->rowHeight() * (index + 0.5)));
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &move);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, at);
}

TEST(TouchStationRoad, TheCheckpointStripWalksThePagesAndBackspaceEditsAPageName)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    ProgramRoad road(run);
    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    auto create = std::make_unique<CreateStationCommand>(
        engine.stationLibrary().entryAt(0)->id, SpaceLocation(space, QPointF(0, 0)), engine);
    CreateStationCommand* created = create.get();
    ASSERT_TRUE(road.undo().push(create));
    settle();
    const std::uint32_t station = created->createdStation();
    engineSelectionManager(engine)->selectStation(station, SelectionManager::ClearAndSelect);
    settle(300);
    QAction* edit = engineStationPropertyModel(engine)->action(StationPropertyModel::EditInterface);
    QToolButton* button = nullptr;
    ASSERT_TRUE(
        AppRun::waitUntil([&] { return (button = visibleButtonOf(edit)) != nullptr; }, 10000));
    const int steps = road.undo().projectStack().count();

    using Id = ConfigureTouchStationHelper::PageId;
    std::vector<HelperPageId> seen;
    QString typed;
    bool stationWhileTyping = false;
    bool selectedWhileTyping = false;
    {
        DialogDriver walk([&](ConfigureTouchStationHelper& helper) {
            QApplication::setActiveWindow(helper.window());
            seen.push_back(currentPageId(helper));
            // Back to the theme, ahead to the settings, back to the project pages.
            for (const int checkpoint : {0, 4, 3}) {
                clickCheckpoint(helper, checkpoint);
                seen.push_back(currentPageId(helper));
            }
            auto* projectPages =
                static_cast<SelectProjectPagesPage*>(helper.page(Id::SelectProjectPagesPageId));
            QTest::mouseClick(projectPages->renameButton(), Qt::LeftButton);
            seen.push_back(currentPageId(helper));
            // A detour page keeps the strip from leaving it.
            clickCheckpoint(helper, 0);
            seen.push_back(currentPageId(helper));
            auto* rename =
                static_cast<RenameProjectPagesPage*>(helper.page(Id::RenameProjectPagesPageId));
            QLineEdit* name = rename->nameEditor(Touch::PageTemplateType::Tags);
            QTest::mouseClick(name, Qt::LeftButton);
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("Moodsx"));
            QTest::keyClick(name, Qt::Key_Backspace);
            typed = name->text();
            stationWhileTyping =
                bool(Archive::ConstObjectPtr<TouchStation>::find(station, road.dbId()));
            selectedWhileTyping = engineSelectionManager(engine)->selection(50).test(station);
            // Commit, then the strip's Settings and Finish.
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            seen.push_back(currentPageId(helper));
            clickCheckpoint(helper, 4);
            seen.push_back(currentPageId(helper));
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(AppRun::waitUntil([&] { return walk.opened; }, 20000));
        settle();
    }
    EXPECT_EQ(seen,
              (std::vector<HelperPageId>{Id::ConfigureFixturePagesPageId, Id::SelectThemePageId,
                                         Id::StationSettingsPageId, Id::SelectProjectPagesPageId,
                                         Id::RenameProjectPagesPageId, Id::RenameProjectPagesPageId,
                                         Id::SelectProjectPagesPageId, Id::StationSettingsPageId}));
    EXPECT_EQ(typed, QStringLiteral("Moods"));
    EXPECT_TRUE(stationWhileTyping);
    EXPECT_TRUE(selectedWhileTyping);
    QUndoStack& stack = road.undo().projectStack();
    ASSERT_EQ(stack.count(), steps + 1);
    const auto written = Archive::ConstObjectPtr<TouchStation>::find(station, road.dbId());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->getPageNames(), (TouchStation::PageNames{{200, QStringLiteral("Moods")}}));
    stack.undo();
    EXPECT_TRUE(
        Archive::ConstObjectPtr<TouchStation>::find(station, road.dbId())->getPageNames().empty());
}

// The centre of the settings button of a project page card, found through the card's hit test;
// a null point when the card has none.
QPoint settingsButtonOf(QListView& view, const QModelIndex& index)
{
    auto* delegate = qobject_cast<ProjectPageCardDelegate*>(view.itemDelegate());
    if (!delegate || !index.isValid())
        return {};
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(index);
    option.state |= QStyle::State_Enabled;
    const CardStyle card = delegate->createItem(option, index);
    for (int x = option.rect.right(); x >= option.rect.left(); --x)
        for (int y = option.rect.top(); y <= option.rect.bottom(); ++y) {
            const auto [id, rect] = card.actionAt(QPointF(x, y));
            if (id != CardStyle::NoAction)
                return rect.center().toPoint();
        }
    return {};
}

// A tag set the touch pages may offer, with one tag, made as the tag creation makes them.
std::uint32_t addTagSet(TovikAppEngine& engine, int dbId)
{
    Archive::ObjectId tagSetId = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        auto tagSet = Archive::ObjectPtr<TagSet>::create();
        tagSet->setUserObjectId(UserObjectId(90, QStringLiteral("Moods")));
        tagSet->setEditableByControlPanel(true);
        Archive::addObject(getArrayIdForType<TagSet>(), tagSetId, tagSet, dbId);
        auto tag = Archive::ObjectPtr<Tag>::create();
        tag->setUserObjectId(UserObjectId(0, QStringLiteral("Calm")));
        Archive::ObjectId tagId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Tag>(), tagId, tag, dbId);
        TagOperations::addTagToTagSet(*Archive::editObject<Tag>(tagId, dbId), tagSetId);
        transaction.commit();
    }
    settle();
    engine.afterArchiveEdit();
    settle();
    return tagSetId;
}

// Every page of the dialog reached with clicks on its buttons, cards and checkpoint strip,
// starting from "Edit interface..." on the tool bar.
TEST(TouchStationRoad, EveryPageIsReachedByClicksFromEditInterface)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    ProgramRoad road(run);
    const std::uint32_t space = road.createSpace();
    ASSERT_NE(space, Archive::INVALID_OBJECT);
    const std::uint32_t moods = addTagSet(engine, road.dbId());
    ASSERT_NE(moods, Archive::INVALID_OBJECT);
    auto create = std::make_unique<CreateStationCommand>(
        engine.stationLibrary().entryAt(0)->id, SpaceLocation(space, QPointF(0, 0)), engine);
    CreateStationCommand* created = create.get();
    ASSERT_TRUE(road.undo().push(create));
    settle();
    const std::uint32_t station = created->createdStation();
    engineSelectionManager(engine)->selectStation(station, SelectionManager::ClearAndSelect);
    settle(300);
    QAction* edit = engineStationPropertyModel(engine)->action(StationPropertyModel::EditInterface);
    QToolButton* button = nullptr;
    ASSERT_TRUE(
        AppRun::waitUntil([&] { return (button = visibleButtonOf(edit)) != nullptr; }, 10000));
    const int steps = road.undo().projectStack().count();

    using Id = ConfigureTouchStationHelper::PageId;
    std::vector<HelperPageId> seen;
    {
        DialogDriver walk([&](ConfigureTouchStationHelper& helper) {
            const auto note = [&] { seen.push_back(currentPageId(helper)); };
            const auto click = [&](QWidget* widget) {
                if (widget)
                    QTest::mouseClick(widget, Qt::LeftButton);
                note();
            };
            const auto clickRow = [&](QListView* view, const QModelIndex& index) {
                if (view && index.isValid())
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      view->visualRect(index).center());
                note();
            };
            note();
            clickCheckpoint(helper, 0);
            note();
            click(helper.nextButton());
            auto* skin = static_cast<SetSkinMainPage*>(helper.page(Id::SetSkinMainPageId));
            click(skin->linkButton());
            auto* tagSets = static_cast<SelectTagsetPage*>(helper.page(Id::SelectTagsetPageId));
            TaggedSkinsModel* tagged = helper.themeCoordinator()->taggedSkins();
            clickRow(tagSets->view(), tagged->indexOfTagSet(moods));
            click(helper.finishButton());
            QListView* tags = skin->tagWidget()->view();
            clickRow(tags, tags->model()->index(0, 0, tags->rootIndex()));
            click(helper.finishButton());
            click(helper.nextButton());
            click(helper.nextButton());
            auto* projectPages =
                static_cast<SelectProjectPagesPage*>(helper.page(Id::SelectProjectPagesPageId));
            QListView* cards = projectPages->pageList();
            const auto cardOf = [&](Touch::PageTemplateType type) {
                QAbstractItemModel* model = cards->model();
                for (int row = 0; row < model->rowCount(); ++row)
                    if (model->index(row, 0)
                            .data(Qt::UserRole + 1)
                            .value<Touch::PageTemplateType>() == type)
                        return model->index(row, 0);
                return QModelIndex();
            };
            const auto clickSettings = [&](Touch::PageTemplateType type) {
                const QPoint at = settingsButtonOf(*cards, cardOf(type));
                if (!at.isNull())
                    QTest::mouseClick(cards->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                note();
            };
            // A card switched on by a click on it, away from its button, when it is off.
            const auto switchOn = [&](Touch::PageTemplateType type) {
                const QModelIndex card = cardOf(type);
                if (card.isValid() &&
                    !helper.pageCoordinator()->projectPageTemplates()->isPageChecked(type))
                    QTest::mouseClick(cards->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      cards->visualRect(card).center() - QPoint(80, 0));
            };
            switchOn(Touch::PageTemplateType::Welcome);
            clickSettings(Touch::PageTemplateType::Welcome);
            click(helper.cancelButton());
            switchOn(Touch::PageTemplateType::Tags);
            clickSettings(Touch::PageTemplateType::Tags);
            click(helper.finishButton());
            click(projectPages->renameButton());
            click(helper.cancelButton());
            click(helper.nextButton());
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(AppRun::waitUntil([&] { return walk.opened; }, 20000));
        settle();
    }
    EXPECT_EQ(
        seen,
        (std::vector<HelperPageId>{
            Id::ConfigureFixturePagesPageId, Id::SelectThemePageId, Id::SetSkinMainPageId,
            Id::SelectTagsetPageId, Id::SetDefaultSkinPageId, Id::SetSkinMainPageId,
            Id::SelectSkinForTagPageId, Id::SetSkinMainPageId, Id::ConfigureFixturePagesPageId,
            Id::SelectProjectPagesPageId, Id::WelcomeOptionsPageId, Id::SelectProjectPagesPageId,
            Id::TagSettingsPageId, Id::SelectProjectPagesPageId, Id::RenameProjectPagesPageId,
            Id::SelectProjectPagesPageId, Id::StationSettingsPageId}));
    QUndoStack& stack = road.undo().projectStack();
    ASSERT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Configure Device Interface"));
    const auto written = Archive::ConstObjectPtr<TouchStation>::find(station, road.dbId());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->getSkinTagSetId(), moods);
    std::vector<Touch::PageTemplateType> shown;
    for (const PageTemplateEntry& entry : written->pageSets().front().projectPages)
        shown.push_back(entry.type);
    EXPECT_EQ(shown, (std::vector<Touch::PageTemplateType>{Touch::PageTemplateType::Tags,
                                                           Touch::PageTemplateType::Welcome}));
}

} // namespace
