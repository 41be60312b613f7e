// A new user's road through a controller's project, in the program as main builds it, against
// simulated controller programs in a network namespace of their own, with clicks only: on the
// landing page, with no project open, "Download Project..." in the main menu; the controller that
// runs a project appears in the helper's list, a click on it, the login, the file name typed,
// Next, and on "The download succeeded." Finish with "Open the project" checked: the saved file
// holds the served bytes and the program opens it. In that project a touch station on the
// network is bound to the project's station with "Change device...", its display turned to
// portrait with "Configure device...", the controller logged out and in again with "Log in...",
// and its log followed and cleared with "View log...".
#include "program_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "support/helper_overlays.h"
#include "support/namespace_controller.h"

#include "helpers/assign_remote_device_helper.h"
#include "helpers/assign_remote_device_helper_page.h"
#include "helpers/authenticate_user_helper.h"
#include "helpers/configure_remote_device_helper.h"
#include "helpers/configure_remote_device_pages.h"
#include "helpers/controller_log_viewer_helper.h"
#include "helpers/controller_log_viewer_helper_model.h"
#include "helpers/controller_log_viewer_pages.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"

#include "helpers/download_project_helper.h"
#include "helpers/download_project_pages.h"

#include "models/download_project_controller_proxy_model.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "widgets/card_button.h"
#include "widgets/password_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_segmented_control.h"

#include "property_models/panels/network_item_view.h"
#include "property_models/panels/remote_device_property_widget.h"
#include "property_models/property_model_engine_services.h"
#include "property_models/remote_device_property_model.h"

#include "models/network_model.h"

#include "commands/assign_device_to_controller_command.h"
#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "project/firmware_versions.h"

#include "appengine/station_library.h"
#include "archive/const_object_ptr.h"
#include "model/remote_device.h"
#include "zelkor_core/software_version.h"

#include "appengine/tovik_app_engine.h"

#include "zelkor_widgets/input/file_path_widget.h"

#include "archive/database.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace DownloadProjectRoadTesting {

using namespace EndToEnd;

const QString downloadSerial = QStringLiteral("4731");

template <class Helper> Helper* visibleRoadHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<Helper*>(widget))
            if (helper->isVisible())
                return helper;
    return nullptr;
}

const QString stationSerial = QStringLiteral("9051");
const char* const downloadSaltText = "606162636465666768696a6b6c6d6e6f707172737475767778797a7b7c7d";

// A project saved by the program itself at the path, its controller assigned to the download
// controller and a touch station placed; its UUID, null when it could not be saved.
QUuid saveServedProject(const QString& path)
{
    AppRun maker({});
    if (!maker.waitForLaunch() || !maker.app->newProject() || !maker.app->project())
        return QUuid();
    TovikAppEngine& engine = *maker.app->engine();
    endWalkthrough(engine);
    TovikUndoManager& undo = *engineUndoManager(engine);
    std::unique_ptr<TovikUndoCommand> assign =
        std::make_unique<AssignDeviceToControllerCommand>(downloadSerial, 512, bitvector(), engine);
    std::unique_ptr<TovikUndoCommand> station = std::make_unique<CreateStationCommand>(
        engine.stationLibrary().entryAt(0)->id, SpaceLocation(0, QPointF(500, 500)), engine);
    if (!undo.push(assign) || !undo.push(station))
        return QUuid();
    const QUuid uuid = Archive::Database::uuid(maker.app->project()->databaseId());
    maker.ui->savePath = path;
    if (!maker.app->saveProject() || !maker.app->closeCurrentProject())
        return QUuid();
    return QFile::exists(path) ? uuid : QUuid();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Network tab's row of the array (19 the controller, 20 a remote device); invalid without.
QModelIndex networkRow(NetworkItemView& view, int arrayId)
{
    QAbstractItemModel* model = view.model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(NetworkModel::ArrayIdRole).toInt() == arrayId)
            return index;
    }
    return QModelIndex();
}

// The row clicked, then its right-click menu's entry of that text clicked; the menu's entries.
QStringList clickNetworkMenuEntry(NetworkItemView& view, const QModelIndex& index,
                                  const QString& text)
{
    const QPoint at = view.visualRect(index).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
    QStringList entries;
    QTimer clicker;
    clicker.setInterval(50);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !entries.isEmpty())
            return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible())
                entries << action->text();
        for (QAction* action : menu->actions())
            if (action->text() == text && action->isEnabled() && action->isVisible()) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                return;
            }
        menu->close();
    });
    clicker.start();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &menuEvent);
    AppRun::waitUntil([&] { return !entries.isEmpty(); }, 20000);
    return entries;
}

// Drives the helper of the type each 50 ms while it shows (drive returns true once done with
// it); opens it with open and waits until it was seen and has closed. Whether it was seen.
template <class Helper>
bool runRoadHelper(const std::function<void()>& open, const std::function<bool(Helper&)>& drive,
                   int milliseconds = 60000)
{
    bool seen = false;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        Helper* helper = visibleRoadHelper<Helper>();
        if (!helper || helper->history().empty())
            return;
        seen = true;
        drive(*helper);
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
        if (Helper* helper = visibleRoadHelper<Helper>())
            helper->reject();
    });
    driver.start();
    giveUp.start(milliseconds);
    open();
    AppRun::waitUntil([&] { return seen && !visibleRoadHelper<Helper>(); }, milliseconds + 5000);
    return seen;
}

void typeLogin(NodeLoginPage& page)
{
    HelperLoginWidget* fields = page.loginWidget();
    QTest::mouseClick(fields->usernameEdit(), Qt::LeftButton);
    QTest::keyClicks(fields->usernameEdit(), QStringLiteral("admin"));
    QTest::mouseClick(fields->passwordEdit()->widget(), Qt::LeftButton);
    QTest::keyClicks(fields->passwordEdit()->widget(), QStringLiteral("secret"));
}

HelperPageId currentRoadPage(const HelperWidget& helper)
{
    return helper.history().empty() ? -1 : helper.history().back().id;
}

} // namespace DownloadProjectRoadTesting

using namespace DownloadProjectRoadTesting;

TEST(DownloadProjectRoad, TheDownloadedProjectOpensAndItsDevicesAreAssignedConfiguredAndLoggedInto)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString served = folder.filePath(QStringLiteral("Served.tsproj"));
    const QUuid project = saveServedProject(served);
    ASSERT_FALSE(project.isNull());
    const QByteArray servedBytes = fileBytes(served);
    ASSERT_FALSE(servedBytes.isEmpty());

    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_FALSE(run.app->isProjectOpen());
    TovikGui& window = *run.app->mainWindow();
    ASSERT_TRUE(AppRun::waitUntil([&] { return window.isVisible(); }, 20000));

    NamespaceController controller(network, {QStringLiteral("--serial"),
                                             downloadSerial,
                                             QStringLiteral("--version"),
                                             QStringLiteral("2.0.3"),
                                             QStringLiteral("--subnet"),
                                             QStringLiteral("24"),
                                             QStringLiteral("--project"),
                                             project.toString(),
                                             QStringLiteral("--project-file"),
                                             served,
                                             QStringLiteral("--patch-capacity"),
                                             QStringLiteral("512"),
                                             QStringLiteral("--rights"),
                                             QStringLiteral("0"),
                                             QStringLiteral("--user"),
                                             QStringLiteral("admin:secret:7"),
                                             QStringLiteral("--salt"),
                                             QString::fromLatin1(downloadSaltText),
                                             QStringLiteral("--log"),
                                             QStringLiteral("Booted"),
                                             QStringLiteral("--log"),
                                             QStringLiteral("Scene started")});
    ASSERT_TRUE(controller.started()) << controller.transcript();
    NodeController* nodes = engineNodeController(*run.app->engine());
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(downloadSaltText); });

    // The landing page's main menu: "Download Project...".
    auto* menuButton =
        window.landingToolBar()->findChild<QToolButton*>(QStringLiteral("mainMenuToolButton"));
    ASSERT_NE(menuButton, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return menuButton->isVisible(); }, 20000));
    const QString saved = folder.filePath(QStringLiteral("Downloaded"));
    bool helperSeen = false, rowClicked = false, loggedIn = false, pathTyped = false,
         finished = false;
    QString listTitle, succeededText;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        DownloadProjectHelper* helper = visibleRoadHelper<DownloadProjectHelper>();
        if (!helper || helper->history().empty())
            return;
        helperSeen = true;
        const HelperPageId id = helper->history().back().id;
        if (id == DownloadProjectHelper::ControllerPage && !rowClicked) {
            DownloadProjectControllerPage* page = helper->controllerPage();
            listTitle = page->titleText();
            QListView* view = page->view();
            for (int row = 0; row < page->proxy()->rowCount(); ++row) {
                const QModelIndex index = page->proxy()->index(row, 0);
                if (!(page->proxy()->flags(index) & Qt::ItemIsEnabled))
                    continue;
                rowClicked = true;
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  view->visualRect(index).center());
                return;
            }
        } else if (id == DownloadProjectHelper::LoginPage && !loggedIn) {
            loggedIn = true;
            typeLogin(*helper->loginPage());
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        } else if (id == DownloadProjectHelper::SavePathPage && !pathTyped) {
            QLineEdit* edit = helper->savePathPage()->pathWidget()->widget();
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClicks(edit, saved);
            pathTyped = true;
            if (helper->nextButton()->isEnabled())
                QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        } else if (id == DownloadProjectHelper::SucceededPage && !finished) {
            finished = true;
            succeededText = helper->succeededPage()->openBox()->text();
            if (!helper->succeededPage()->openBox()->isChecked())
                QTest::mouseClick(helper->succeededPage()->openBox(), Qt::LeftButton);
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        } else if (id == DownloadProjectHelper::FailedPage) {
            helper->reject();
        }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
        if (auto* helper = visibleRoadHelper<DownloadProjectHelper>())
            helper->reject();
    });
    const MenuEntryClicker entry(QStringLiteral("Download Project..."));
    driver.start();
    giveUp.start(90000);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil([&] { return entry.clicked(); }, 20000));
    // The helper runs its own loop; the wait goes on once it has closed.
    EXPECT_TRUE(AppRun::waitUntil(
        [&] { return helperSeen && !visibleRoadHelper<DownloadProjectHelper>(); }, 90000));
    driver.stop();
    giveUp.stop();
    EXPECT_TRUE(rowClicked) << listTitle.toStdString() << " / " << controller.transcript();
    EXPECT_EQ(listTitle, QStringLiteral("Select Tessaro Control to download the project from"));
    EXPECT_TRUE(finished) << controller.transcript();
    EXPECT_EQ(succeededText, QStringLiteral("Open the project"));
    EXPECT_TRUE(loggedIn) << "the controller's connection needs a login";

    // The file holds what the controller served, and the program opens it.
    const QString path = saved + QStringLiteral(".tsproj");
    EXPECT_EQ(fileBytes(path), servedBytes);
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }, 60000));
    EXPECT_EQ(Archive::Database::uuid(run.app->project()->databaseId()), project);

    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    const int dbId = run.app->project()->databaseId();
    QUndoStack& stack = engineUndoManager(engine)->projectStack();

    // A touch station on the network beside the controller.
    const SoftwareVersion stationVersion = currentFirmwareVersion(111);
    NamespaceController station(
        network, {QStringLiteral("--type"), QStringLiteral("GNV5"), QStringLiteral("--serial"),
                  stationSerial, QStringLiteral("--port"), QStringLiteral("38019"),
                  QStringLiteral("--version"), SoftwareVersion::toString(stationVersion, true),
                  QStringLiteral("--subnet"), QStringLiteral("24"), QStringLiteral("--display"),
                  QStringLiteral("0,128,64,5,30")});
    ASSERT_TRUE(station.started()) << station.transcript();
    const NodeKey stationKey(111, stationSerial);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return nodes->getNodeInfo(stationKey).displaySettings.normalBrightness == 128; },
        30000))
        << station.transcript();

    // The Network tab lists the controller and the station's device.
    clickContextTab(window, QStringLiteral("Network"));
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            clickContextTab(window, QStringLiteral("Network"));
            return currentContextTab(window) == QStringLiteral("Network");
        },
        20000));
    NetworkItemView* networkView = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            for (auto* view : window.findChildren<NetworkItemView*>())
                if (view->isVisible())
                    networkView = view;
            return networkView && networkRow(*networkView, 20).isValid() &&
                   networkRow(*networkView, 19).isValid();
        },
        20000));

    // "Change device..." on the device's properties: the station's row checked and committed.
    QTest::mouseClick(networkView->viewport(), Qt::LeftButton, Qt::NoModifier,
                      networkView->visualRect(networkRow(*networkView, 20)).center());
    settle();
    RemoteDevicePropertyWidget* deviceProperties = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            // The widget class declares no meta-object of its own: matched by its C++ type.
            for (auto* widget : window.findChildren<QWidget*>())
                if (auto* properties = dynamic_cast<RemoteDevicePropertyWidget*>(widget))
                    if (properties->isVisible())
                        deviceProperties = properties;
            return deviceProperties != nullptr;
        },
        20000));
    RemoteDevicePropertyModel* deviceModel = engineRemoteDevicePropertyModel(engine);
    ASSERT_NE(deviceModel, nullptr);
    QAction* changeAction = deviceModel->action(RemoteDevicePropertyModel::ChangeDevice);
    QToolButton* change = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            for (auto* button : deviceProperties->findChildren<QToolButton*>())
                if (button->defaultAction() == changeAction && button->isVisible())
                    change = button;
            return change != nullptr;
        },
        20000))
        << changeAction->text().toStdString();
    EXPECT_EQ(changeAction->text(), QStringLiteral("Change device..."));
    ASSERT_TRUE(AppRun::waitUntil([&] { return change->isEnabled(); }, 20000));
    const int before = stack.count();
    bool stationChecked = false;
    QString assignTitle;
    EXPECT_TRUE(runRoadHelper<AssignRemoteDeviceHelper>(
        [&] { QTest::mouseClick(change, Qt::LeftButton); },
        [&](AssignRemoteDeviceHelper& helper) {
            AssignRemoteDeviceHelperPage* page = helper.selectPage();
            assignTitle = helper.windowTitle();
            if (!stationChecked) {
                for (int row = 0; row < page->deviceCount(); ++row) {
                    if (page->deviceKeyAt(row).serial != stationSerial)
                        continue;
                    const QRect rect = page->view()->visualRect(page->deviceIndex(row));
                    QTest::mouseClick(page->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      QPoint(rect.left() + 24, rect.center().y()));
                    stationChecked = page->checkedDevice().serial == stationSerial;
                }
            } else if (helper.finishButton()->isVisible() && helper.finishButton()->isEnabled()) {
                QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            }
            return true;
        }));
    EXPECT_TRUE(stationChecked) << station.transcript();
    ASSERT_EQ(stack.count(), before + 1);
    EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Set device serial number"));
    const QModelIndex deviceRow = networkRow(*networkView, 20);
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(
        deviceRow.data(NetworkModel::ObjectIdRole).toUInt(), dbId);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->serialNumber(0), stationSerial);

    // "Configure device...": the Display card, Portrait clicked, Commit; the station adopts it.
    bool displayOpened = false, committed = false, closed = false;
    QString displayDetail;
    QStringList deviceEntries;
    EXPECT_TRUE(runRoadHelper<ConfigureRemoteDeviceHelper>(
        [&] {
            deviceEntries = clickNetworkMenuEntry(*networkView, networkRow(*networkView, 20),
                                                  QStringLiteral("Configure device..."));
        },
        [&](ConfigureRemoteDeviceHelper& helper) {
            const HelperPageId id = currentRoadPage(helper);
            ConfigureRemoteDeviceMenuPage* menu = helper.menuPage();
            if (id == ConfigureRemoteDeviceHelper::Menu && !displayOpened && menu->displayCard() &&
                menu->displayCard()->isEnabled()) {
                displayOpened = true;
                displayDetail = menu->displayCard()->cardStyle().detail;
                QTest::mouseClick(menu->displayCard(), Qt::LeftButton);
            } else if (id == ConfigureRemoteDeviceHelper::Display && !committed) {
                TovikSegmentedControl* orientation = helper.displayPage()->orientation();
                QTest::mouseClick(orientation, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(orientation->width() * 3 / 4, orientation->height() / 2));
                if (helper.finishButton()->isEnabled()) {
                    committed = true;
                    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
                }
            } else if (id == ConfigureRemoteDeviceHelper::Menu && committed && !closed) {
                closed = true;
                QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            }
            return true;
        }))
        << deviceEntries.join(',').toStdString();
    EXPECT_TRUE(displayOpened) << deviceEntries.join(',').toStdString();
    EXPECT_EQ(displayDetail, QStringLiteral("Landscape, Brightness: 50%"));
    EXPECT_TRUE(committed);
    EXPECT_TRUE(station.waitFor("display 0180400005001e")) << station.transcript();
    EXPECT_EQ(nodes->getNodeInfo(stationKey).displaySettings.orientation, 1);

    // The controller's menu: "Log out", then "Log in..." with the account.
    const NodeKey controllerKey(7, downloadSerial);
    ASSERT_TRUE(nodes->isAuthenticated(controllerKey)) << "logged in by the download";
    QStringList controllerEntries = clickNetworkMenuEntry(
        *networkView, networkRow(*networkView, 19), QStringLiteral("Log out"));
    ASSERT_TRUE(AppRun::waitUntil([&] { return !nodes->isAuthenticated(controllerKey); }, 20000))
        << controllerEntries.join(',').toStdString();
    // The logout closed the session; the login goes over the one opened again.
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(controllerKey); }, 30000));
    bool loginTyped = false;
    QString loginFinish;
    EXPECT_TRUE(runRoadHelper<AuthenticateUserHelper>(
        [&] {
            controllerEntries = clickNetworkMenuEntry(*networkView, networkRow(*networkView, 19),
                                                      QStringLiteral("Log in..."));
        },
        [&](AuthenticateUserHelper& helper) {
            if (loginTyped)
                return true;
            loginTyped = true;
            typeLogin(*helper.loginPage());
            loginFinish = helper.finishButton()->text();
            QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            return true;
        }))
        << controllerEntries.join(',').toStdString();
    EXPECT_EQ(loginFinish, QStringLiteral("Log In"));
    EXPECT_TRUE(nodes->isAuthenticated(controllerKey));

    // "View log...": the controller's records followed, then cleared with "Clear log".
    QString logText, logTitle;
    bool clearAsked = false;
    QStringList clearTexts;
    EXPECT_TRUE(runRoadHelper<ControllerLogViewerHelper>(
        [&] {
            controllerEntries = clickNetworkMenuEntry(*networkView, networkRow(*networkView, 19),
                                                      QStringLiteral("View log..."));
        },
        [&](ControllerLogViewerHelper& helper) {
            if (currentRoadPage(helper) != ControllerLogViewerHelper::LogPage)
                return true;
            ControllerLogViewerPage* page = helper.logPage();
            const QString text = page->textView()->toPlainText();
            if (!clearAsked && text.contains(QStringLiteral("Scene started"))) {
                logText = text;
                logTitle = page->titleText();
                clearAsked = true;
                helper_overlays::clickOnNextOverlay(QStringLiteral("Clear log"), clearTexts);
                QWidget* button = page->toolBar()->widgetForAction(helper.model().clearAction());
                QTest::mouseClick(button, Qt::LeftButton);
            } else if (clearAsked && text.isEmpty()) {
                QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
            }
            return true;
        }))
        << controllerEntries.join(',').toStdString();
    EXPECT_TRUE(logText.contains(QStringLiteral("Booted"))) << logText.toStdString();
    EXPECT_EQ(logTitle, QStringLiteral("Tessaro Control (%1)'s log").arg(downloadSerial));
    EXPECT_TRUE(clearTexts.contains(
        QStringLiteral("Are you sure you want to clear the log on Tessaro Control (%1)?")
            .arg(downloadSerial)))
        << clearTexts.join('|').toStdString();
    EXPECT_TRUE(controller.waitFor("log-clear")) << controller.transcript();
}
