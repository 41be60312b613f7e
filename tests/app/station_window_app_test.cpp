// The station preview window in the running application: "Preview interface" on the panel of a
// selected touch app opens the window on the monitor of the main window and wholly inside its
// available area, and every device chosen in its device box keeps it there: a device that fits
// is shown at its physical size, a larger one scaled down in its own aspect.
#include "app_run.h"

#include "app/program_services.h"

#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "property_models/property_model_engine_services.h"
#include "property_models/station_property_model.h"

#include "widgets/properties_container_widget.h"
#include "widgets/stations/device_simulation_view.h"
#include "widgets/stations/physical_view_size.h"
#include "widgets/stations/station_simulation_device_type_widget.h"
#include "widgets/stations/station_simulation_widget.h"
#include "widgets/tovik_gui.h"

#include "models/device_screen_properties.h"

#include "touch/station_orientation.h"

#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

bool previewProjectOpen(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->objectTransponderCount() > 0 && run.app->mainWindow() &&
           run.app->mainWindow()->isVisible();
}

StationSimulationWidget* openStationWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<StationSimulationWidget*>(widget))
            if (window->isVisible())
                return window;
    return nullptr;
}

// The visible tool button of the properties panel that carries the action.
QToolButton* panelButton(TovikGui& window, const QAction* action)
{
    // The container declares no meta-object of its own: found by its C++ type.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        auto* container = dynamic_cast<PropertiesContainerWidget*>(widget);
        if (!container || !container->isVisible())
            continue;
        if (auto* button = qobject_cast<QToolButton*>(
                container->toolBar()->widgetForAction(const_cast<QAction*>(action))))
            if (button->isVisible())
                return button;
    }
    return nullptr;
}

} // namespace

TEST(StationWindowApp, PreviewOpensInsideTheMainWindowsMonitorForEveryDevice)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Preview.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return previewProjectOpen(run); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();

    // The touch app, whose window offers the phones and tablets of the device library.
    const StationModel* touchApp = nullptr;
    for (int row = 0; row < engine.stationLibrary().count() && !touchApp; ++row)
        if (engine.stationLibrary().entryAt(row)->deviceType == 1)
            touchApp = engine.stationLibrary().entryAt(row);
    ASSERT_NE(touchApp, nullptr);
    auto create = std::make_unique<CreateStationCommand>(
        touchApp->id, SpaceLocation(0, QPointF(500, 500)), engine);
    CreateStationCommand* created = create.get();
    ASSERT_TRUE(engineUndoManager(engine)->push(create));
    const std::uint32_t station = created->createdStation();
    QCoreApplication::processEvents();
    engine.contextManager().setContext(3);
    TovikSelectionManager& selection = *engineSelectionManager(engine);
    selection.lock();
    selection.selectStation(station, SelectionManager::ClearAndSelect);
    selection.selectStationDevice(station, SelectionManager::Select);
    selection.unlock();

    TovikGui& window = *app.mainWindow();
    StationPropertyModel* stations = engineStationPropertyModel(engine);
    ASSERT_NE(stations, nullptr);
    QAction* preview = stations->action(StationPropertyModel::PreviewInterface);
    QToolButton* button = nullptr;
    ASSERT_TRUE(AppRun::waitUntil([&] {
        button = panelButton(window, preview);
        return button && button->isEnabled();
    }));
    QTest::mouseClick(button, Qt::LeftButton);
    QPointer<StationSimulationWidget> shown;
    ASSERT_TRUE(AppRun::waitUntil([&] { return (shown = openStationWindow()); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));

    QScreen* screen = window.screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown->screen(), screen);
    const QRect available = screen->availableGeometry();
    const auto inside = [&] {
        QCoreApplication::processEvents();
        return available.contains(shown->frameGeometry());
    };
    EXPECT_TRUE(inside()) << "opened at " << shown->frameGeometry().x() << ","
                          << shown->frameGeometry().y();

    QComboBox* devices = shown->toolbar()->deviceBox();
    ASSERT_TRUE(devices->isVisible());
    ASSERT_GT(devices->count(), 1);
    devices->setFocus();
    bool scaledOne = false;
    bool physicalOne = false;
    for (int row = 0; row < devices->count(); ++row) {
        if (row > 0)
            QTest::keyClick(devices, Qt::Key_Down);
        ASSERT_EQ(devices->currentIndex(), row);
        const auto device = devices->itemData(row, Qt::UserRole).value<DeviceScreenProperties>();
        const QSize render = Touch::orientedSize(device.size, shown->view()->orientation());
        const QSize physical =
            physicalViewSize(render, device.diagonal, screen->physicalDotsPerInch());
        ASSERT_TRUE(AppRun::waitUntil(inside, 5000))
            << devices->itemText(row).toStdString() << " reaches past the monitor";
        const QSize shownSize = shown->view()->size();
        // Scaled or not, the device keeps its aspect.
        EXPECT_NEAR(double(shownSize.width()) / shownSize.height(),
                    double(render.width()) / render.height(), 0.01)
            << devices->itemText(row).toStdString();
        if (physical.height() + 120 < available.height() &&
            physical.width() + 40 < available.width()) {
            EXPECT_EQ(shownSize, physical) << devices->itemText(row).toStdString();
            physicalOne = true;
        } else if (physical.height() > available.height()) {
            EXPECT_LT(shownSize.height(), physical.height())
                << devices->itemText(row).toStdString();
            scaledOne = true;
        }
    }
    // The library holds both kinds for the test monitor: phones that fit and tablets that do not.
    EXPECT_TRUE(physicalOne);
    EXPECT_TRUE(scaledOne);
    shown->close();
}
