// The device properties page in the running application: a touch panel selected in the Devices
// context shows the device panel and the station form under it; a name typed into Name is one
// "Set device name" step stored on the station, the Orientation box sets the simulated
// orientation, and the page's Delete button deletes the device with its station.
#include "app_run.h"

#include "app/program_services.h"

#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "property_models/panels/remote_device_property_widget.h"
#include "property_models/panels/station_property_widget.h"

#include "widgets/properties_container_widget.h"
#include "widgets/tovik_gui.h"

#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/touch_station.h"

#include "archive/const_object_ptr.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

bool deviceProjectOpen(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->objectTransponderCount() > 0 && run.app->mainWindow() &&
           run.app->mainWindow()->isVisible();
}

RemoteDevicePropertyWidget* devicePage(TovikGui& window)
{
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (auto* page = dynamic_cast<RemoteDevicePropertyWidget*>(widget))
            return page;
    return nullptr;
}

TEST(DevicePropertiesApp, ATouchPanelShowsBothFormsAndEditsThroughThem)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Devices.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return deviceProjectOpen(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();
    QUndoStack& stack = engineUndoManager(engine)->projectStack();

    auto create = std::make_unique<CreateStationCommand>(
        engine.stationLibrary().entryAt(0)->id, SpaceLocation(0, QPointF(500, 500)), engine);
    CreateStationCommand* created = create.get();
    ASSERT_TRUE(engineUndoManager(engine)->push(create));
    const std::uint32_t station = created->createdStation();
    const std::uint32_t device = created->createdRemoteDevice();
    ASSERT_NE(device, Archive::INVALID_OBJECT);
    QCoreApplication::processEvents();

    engine.contextManager().setContext(3);
    TovikSelectionManager& selection = *engineSelectionManager(engine);
    selection.lock();
    selection.selectStation(station, SelectionManager::ClearAndSelect);
    selection.selectStationDevice(station, SelectionManager::Select);
    selection.unlock();
    QCoreApplication::processEvents();

    TovikGui& window = *app.mainWindow();
    RemoteDevicePropertyWidget* page = devicePage(window);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return page->isVisible(); }));
    EXPECT_TRUE(page->nameEdit()->isVisible());
    EXPECT_TRUE(page->stationWidget()->isVisible());

    const int before = stack.count();
    QLineEdit* name = page->nameEdit();
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Lobby panel"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(stack.count(), before + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Set device name"));
    EXPECT_EQ(Archive::ConstObjectPtr<Station>::find(station, dbId)->getUserName(),
              QStringLiteral("Lobby panel"));

    auto* stationPanel = dynamic_cast<StationPropertyWidget*>(page->stationWidget());
    ASSERT_NE(stationPanel, nullptr);
    QComboBox* orientation = stationPanel->orientationCombo();
    ASSERT_NE(orientation, nullptr);
    ASSERT_TRUE(orientation->isEnabled());
    const int portrait = orientation->findData(1);
    ASSERT_GE(portrait, 0);
    orientation->setCurrentIndex(portrait);
    emit orientation->activated(portrait);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Set Device Simulation Orientation"));
    EXPECT_EQ(
        Archive::ConstObjectPtr<TouchStation>::find(station, dbId)->getSimulationOrientation(),
        Touch::Orientation::Portrait);

    PropertiesContainerWidget* container = nullptr;
    for (QWidget* up = page->parentWidget(); up && !container; up = up->parentWidget())
        container = dynamic_cast<PropertiesContainerWidget*>(up);
    ASSERT_NE(container, nullptr);
    QToolButton* deleteButton = nullptr;
    for (QAction* action : container->toolBar()->actions())
        if (action->text() == QStringLiteral("Delete"))
            deleteButton =
                qobject_cast<QToolButton*>(container->toolBar()->widgetForAction(action));
    ASSERT_NE(deleteButton, nullptr);
    ASSERT_TRUE(deleteButton->isEnabled());
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    EXPECT_EQ(stack.text(stack.index() - 1), QStringLiteral("Delete Devices"));
    EXPECT_FALSE(Archive::ConstObjectPtr<Station>::find(station, dbId));
}

} // namespace
