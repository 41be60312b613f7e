// Greyed actions in the running application say what they wait for: the controller's "Beacon"
// and "View web interface" name the missing controller and then the controller that is not
// online; a device's "Preview interface" asks for one device; "Edit interface..." configures the
// selected device; the actions whose wizards this version lacks keep "Not available in this
// version yet."; and the Network card's context menu
// shows these tool tips, so a greyed entry there is no longer mute.
#include "app_run.h"

#include "app/program_services.h"

#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "property_models/controller_property_model.h"
#include "property_models/panels/network_item_view.h"
#include "property_models/property_model_engine_services.h"
#include "property_models/station_property_model.h"

#include "widgets/tovik_gui.h"
#include "widgets/util/object_context_menus.h"

#include "appengine/selected_node_beacon.h"
#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/controller.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool waitingProjectOpen(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->objectTransponderCount() > 0 && run.app->mainWindow() &&
           run.app->mainWindow()->isVisible();
}

// The tool tip as a person reads it: the rich text without its markup, lines joined by blanks.
QString plainTip(const QAction* action)
{
    QString text = action->toolTip();
    text.replace(QStringLiteral("<br/>"), QStringLiteral(" "));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return text;
}

class WaitingActionsApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("Waiting.tsproj"));
        ASSERT_TRUE(AppRun::makeProjectFile(path));
        run = std::make_unique<AppRun>(QStringList{path});
        ASSERT_TRUE(AppRun::waitUntil([&] { return waitingProjectOpen(*run); }));
        engine = run->app->engine();
        if (WalkthroughExecutor* tour = engineWalkthroughExecutor(*engine);
            tour && tour->isRunning())
            tour->finish();
        dbId = run->app->project()->databaseId();
        engine->contextManager().setContext(3);
    }
    void TearDown() override
    {
        setContextMenuExec(nullptr);
        run.reset();
    }

    void assignSerial(const QString& serial)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, serial);
        transaction.commit();
        QCoreApplication::processEvents();
    }

    const ProgramServices services;
    QTemporaryDir folder;
    std::unique_ptr<AppRun> run;
    TovikAppEngine* engine = nullptr;
    int dbId = 0;
};

} // namespace

TEST_F(WaitingActionsApp, TheControllersActionsSayWhatTheyWaitFor)
{
    engineSelectionManager(*engine)->selectController(0, SelectionManager::ClearAndSelect);
    QCoreApplication::processEvents();
    ControllerPropertyModel* controller = engineControllerPropertyModel(*engine);
    ASSERT_NE(controller, nullptr);
    QAction* beacon = engine->selectedNodeBeacon()->action();
    QAction* web = controller->action(ControllerPropertyModel::ViewWebInterface);
    ASSERT_FALSE(beacon->isEnabled());
    ASSERT_FALSE(web->isEnabled());
    // No controller is assigned yet.
    EXPECT_TRUE(plainTip(beacon).contains(
        QStringLiteral("Waits for a controller to be assigned to the project.")))
        << plainTip(beacon).toStdString();
    EXPECT_TRUE(plainTip(web).contains(
        QStringLiteral("Waits for a controller to be assigned to the project.")));
    // The description the action always had stays in front of the reason.
    EXPECT_TRUE(plainTip(beacon).contains(
        QStringLiteral("Identify associated device by flashing the status LEDs")));

    // Assigned, but no such controller answers on the network.
    assignSerial(QStringLiteral("4711"));
    ASSERT_TRUE(AppRun::waitUntil([&] {
        return plainTip(web).contains(QStringLiteral("Waits for the controller to come online."));
    }));
    EXPECT_TRUE(plainTip(beacon).contains(QStringLiteral("Waits for the device to come online.")))
        << plainTip(beacon).toStdString();

    // "Configure controller..." has its helper now: enabled, without that reason.
    QAction* configure = controller->action(int(ControllerPropertyModel::ConfigureController));
    EXPECT_TRUE(configure->isEnabled());
    EXPECT_FALSE(plainTip(configure).contains(QStringLiteral("Not available in this version yet.")));
    // The log viewer is part of the program: its reason is no longer the version's.
    EXPECT_FALSE(plainTip(controller->action(ControllerPropertyModel::ViewLog))
                     .contains(QStringLiteral("Not available in this version yet.")));
    // "Reload firmware..." has its helper too.
    QAction* reload = controller->action(int(ControllerPropertyModel::ReloadFirmware));
    EXPECT_TRUE(reload->isEnabled());
    EXPECT_FALSE(plainTip(reload).contains(QStringLiteral("Not available in this version yet.")));

    // The Network tab's controller card opens its menu with the tool tips shown.
    NetworkItemView* view = run->app->mainWindow()->findChild<NetworkItemView*>();
    ASSERT_NE(view, nullptr);
    bool tipsShown = false;
    QStringList entries;
    setContextMenuExec([&](QMenu& menu, const QPoint&) -> QAction* {
        tipsShown = menu.toolTipsVisible();
        for (const QAction* action : menu.actions())
            if (!action->isSeparator())
                entries << action->text();
        return nullptr;
    });
    ASSERT_TRUE(AppRun::waitUntil([&] { return view->model() && view->model()->rowCount() > 0; }));
    const QModelIndex card = view->model()->index(0, 0);
    const QPoint at = view->visualRect(card).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &menuEvent);
    ASSERT_TRUE(entries.contains(QStringLiteral("View log..."))) << entries.join(',').toStdString();
    EXPECT_TRUE(tipsShown);
}

TEST_F(WaitingActionsApp, PreviewInterfaceWaitsForASingleDevice)
{
    TovikUndoManager& undo = *engineUndoManager(*engine);
    std::vector<std::uint32_t> stations;
    for (const double x : {300.0, 700.0}) {
        auto create = std::make_unique<CreateStationCommand>(
            engine->stationLibrary().entryAt(0)->id, SpaceLocation(0, QPointF(x, 500)), *engine);
        CreateStationCommand* created = create.get();
        ASSERT_TRUE(undo.push(create));
        stations.push_back(created->createdStation());
    }
    QCoreApplication::processEvents();
    StationPropertyModel* model = engineStationPropertyModel(*engine);
    ASSERT_NE(model, nullptr);
    QAction* preview = model->action(StationPropertyModel::PreviewInterface);
    TovikSelectionManager& selection = *engineSelectionManager(*engine);
    const auto select = [&](const std::vector<std::uint32_t>& ids) {
        selection.lock();
        selection.selectStation(ids.front(), SelectionManager::ClearAndSelect);
        selection.selectStationDevice(ids.front(), SelectionManager::Select);
        for (std::size_t i = 1; i < ids.size(); ++i) {
            selection.selectStation(ids[i], SelectionManager::Select);
            selection.selectStationDevice(ids[i], SelectionManager::Select);
        }
        selection.unlock();
        QCoreApplication::processEvents();
    };

    select(stations);
    EXPECT_FALSE(preview->isEnabled());
    EXPECT_TRUE(
        plainTip(preview).contains(QStringLiteral("Waits for a single device to be selected.")))
        << plainTip(preview).toStdString();
    select({stations.front()});
    EXPECT_TRUE(preview->isEnabled());
    EXPECT_FALSE(plainTip(preview).contains(QStringLiteral("Waits for")))
        << plainTip(preview).toStdString();
    EXPECT_TRUE(plainTip(preview).contains(
        QStringLiteral("Open a preview of the device's interface in a new window")));
    // The configuration dialog is installed: "Edit interface..." offers it for stations of one
    // space and no longer says it is missing.
    QAction* edit = model->action(StationPropertyModel::EditInterface);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(plainTip(edit).contains(QStringLiteral("Configure the selected device")))
        << plainTip(edit).toStdString();
    EXPECT_FALSE(plainTip(edit).contains(QStringLiteral("Not available in this version yet.")));
}
