// A new user's road through a controller's project, in the program as main builds it, against
// simulated controller programs in a network namespace of their own, with clicks only. A project
// made in one program run is uploaded with Ctrl+U and the upload helper; then, in a fresh run on
// the landing page with no project open, "Download Project..." in the main menu: the controller
// that runs the project appears in the helper's list, a click on it, the login, the file name
// typed, Next, and on "The download succeeded." Finish with "Open the project" checked: the saved
// file holds the bytes the upload sent and the program opens it with the objects it was made
// with. In that project a touch station on the network is bound to the project's station with
// "Change device...", its display turned to portrait with "Configure device...", the controller
// logged out and in again with "Log in...", and its log followed and cleared with "View log...".
// A download that is no project of this program is refused with the reason, and stays saved.
#include "program_road.h"
#include "upload_project_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "support/daily_schedule_event.h"
#include "support/helper_overlays.h"
#include "support/namespace_controller.h"
#include "support/new_project_fixture_types.h"
#include "support/project_data_files.h"
#include "support/test_time_scale.h"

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

#include "property_models/controller_property_model.h"
#include "property_models/panels/network_item_view.h"
#include "property_models/panels/remote_device_property_widget.h"
#include "property_models/property_model_engine_services.h"
#include "property_models/remote_device_property_model.h"

#include "models/network_model.h"

#include "commands/assign_device_to_controller_command.h"
#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "project/data_file_header.h"
#include "project/firmware_versions.h"

#include "appengine/station_library.h"
#include "archive/const_object_ptr.h"
#include "model/remote_device.h"
#include "zelkor_core/software_version.h"

#include "appengine/tovik_app_engine.h"

#include "zelkor_widgets/input/file_path_widget.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"

#include "scheduling/scheduling_event.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateTime>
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

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace DownloadProjectRoadTesting {

using namespace EndToEnd;

// A wait of the road: its bound grows with the build's slowness, as the other roads' waits do
// in a sanitizer build, so that a slow host is no failure.
bool roadWait(const std::function<bool()>& condition, int milliseconds = 60000)
{
    return AppRun::waitUntil(condition, scaledTimeout(milliseconds));
}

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

// A project made in the program's run: `make` adds to a new project (false when it could
// not), whose controller is then assigned to the serial and a touch station placed; saved at
// the path, then uploaded to the controller with Ctrl+U and the upload helper's buttons, logged
// in as admin where the helper asks, and closed; the controller is then logged out
// of, so that a later download asks for the login again. The project's UUID, null when a step
// failed; `state` (when not null) receives what the controller panel says of the project after
// the upload.
QUuid makeAndUploadProject(AppRun& run, NamespaceController& controller, const QString& serial,
                           const QString& path, const std::function<bool(AppRun&)>& make,
                           QString* state = nullptr)
{
    if (!run.app->newProject() || !roadWait([&] { return projectShown(run); }))
        return QUuid();
    TovikAppEngine& engine = *run.app->engine();
    endWalkthrough(engine);
    if (make && !make(run))
        return QUuid();
    TovikUndoManager& undo = *engineUndoManager(engine);
    std::unique_ptr<TovikUndoCommand> assign =
        std::make_unique<AssignDeviceToControllerCommand>(serial, 512, bitvector(), engine);
    std::unique_ptr<TovikUndoCommand> station = std::make_unique<CreateStationCommand>(
        engine.stationLibrary().entryAt(0)->id, SpaceLocation(0, QPointF(500, 500)), engine);
    if (!undo.push(assign) || !undo.push(station))
        return QUuid();
    const QUuid uuid = Archive::Database::uuid(run.app->project()->databaseId());
    waitForBuilds();
    run.ui->savePath = path;
    if (!run.app->saveProject() || !QFile::exists(path))
        return QUuid();

    NodeController* nodes = engineNodeController(engine);
    ControllerPropertyModel* model = engineControllerPropertyModel(engine);
    if (!nodes || !model)
        return QUuid();
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(downloadSaltText); });
    // As the user waits for the controller to show online with its state, its clock among it,
    // before uploading to it: until its first STATUS the clock reads 1970, and the helper
    // opened then asks about the clock.
    const NodeKey key(7, serial);
    if (!roadWait(
            [&] {
                const NodeInfo record = nodes->getNodeInfo(key);
                return record.isOnline() && std::abs(record.status.clockSeconds -
                                                     QDateTime::currentSecsSinceEpoch()) < 3600;
            },
            60000))
        return QUuid();
    if (!roadWait(
            [&] { return model->action(ControllerPropertyModel::UploadProject)->isEnabled(); },
            30000))
        return QUuid();
    if (uploadWithClicks(*run.app->mainWindow(), QStringLiteral("admin"),
                         QStringLiteral("secret")) != QStringLiteral("Upload Succeeded") ||
        !controller.waitFor("project " + uuid.toString(QUuid::WithoutBraces).toLatin1()))
        return QUuid();
    if (state) {
        const QString name = QStringLiteral("Tessaro Control (%1)").arg(serial);
        const QString running = QStringLiteral("%1 is running this project.").arg(name);
        roadWait([&] { return model->projectStateText(name) == running; }, 20000);
        *state = model->projectStateText(name);
    }
    // The project closes as the upload left it; the file keeps what was uploaded.
    run.ui->answers.push_back(AppUserInterface::Discard);
    const bool closed = run.app->closeCurrentProject();
    run.ui->answers.clear();
    if (!closed)
        return QUuid();
    if (!nodes->logout(key) || !roadWait([&] { return nodes->isConnected(key); }, 30000))
        return QUuid();
    return uuid;
}

// The simulated controller that the downloads come from: the account admin / secret, no rights
// without a login, the bytes of each upload kept in the file; `served` is the file a download
// serves until an upload replaces it (none when empty).
QStringList downloadControllerOptions(const QString& serial, const QString& uploadFile,
                                      const QString& served = QString())
{
    QStringList options{QStringLiteral("--serial"),
                        serial,
                        QStringLiteral("--version"),
                        QStringLiteral("2.0.3"),
                        QStringLiteral("--subnet"),
                        QStringLiteral("24"),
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
                        QStringLiteral("Scene started")};
    if (!uploadFile.isEmpty())
        options << QStringLiteral("--upload-file") << uploadFile;
    if (!served.isEmpty())
        options << QStringLiteral("--project-file") << served;
    return options;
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
    roadWait([&] { return !entries.isEmpty(); }, 20000);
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
    giveUp.start(scaledTimeout(milliseconds));
    open();
    roadWait([&] { return seen && !visibleRoadHelper<Helper>(); }, milliseconds + 5000);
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

// What the download road met.
struct DownloadRoad
{
    bool helperSeen = false;
    bool rowClicked = false;
    bool loggedIn = false;
    bool finished = false;
    QString listTitle;
    // The description line of the row clicked.
    QString rowDescription;
    QString succeededText;
};

// On the landing page: "Download Project..." in the main menu, then the helper's pages with
// clicks: the first controller row that can be chosen, the account typed where it asks for a
// login, the path typed, and on "The download succeeded." Finish with "Open the project"
// checked. A failed download is cancelled.
DownloadRoad downloadWithClicks(TovikGui& window, const QString& saved)
{
    DownloadRoad road;
    auto* menuButton =
        window.landingToolBar()->findChild<QToolButton*>(QStringLiteral("mainMenuToolButton"));
    if (!menuButton || !roadWait([&] { return menuButton->isVisible(); }, 20000))
        return road;
    bool pathTyped = false;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        DownloadProjectHelper* helper = visibleRoadHelper<DownloadProjectHelper>();
        if (!helper || helper->history().empty())
            return;
        road.helperSeen = true;
        const HelperPageId id = helper->history().back().id;
        if (id == DownloadProjectHelper::ControllerPage && !road.rowClicked) {
            DownloadProjectControllerPage* page = helper->controllerPage();
            road.listTitle = page->titleText();
            QListView* view = page->view();
            for (int row = 0; row < page->proxy()->rowCount(); ++row) {
                const QModelIndex index = page->proxy()->index(row, 0);
                if (!(page->proxy()->flags(index) & Qt::ItemIsEnabled))
                    continue;
                road.rowClicked = true;
                road.rowDescription = static_cast<AbstractTovikItemDelegate*>(view->itemDelegate())
                                          ->createItem(QStyleOptionViewItem(), index)
                                          .detail;
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  view->visualRect(index).center());
                return;
            }
        } else if (id == DownloadProjectHelper::LoginPage && !road.loggedIn) {
            road.loggedIn = true;
            typeLogin(*helper->loginPage());
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        } else if (id == DownloadProjectHelper::SavePathPage && !pathTyped) {
            QLineEdit* edit = helper->savePathPage()->pathWidget()->widget();
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClicks(edit, saved);
            pathTyped = true;
            if (helper->nextButton()->isEnabled())
                QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        } else if (id == DownloadProjectHelper::SucceededPage && !road.finished) {
            road.finished = true;
            road.succeededText = helper->succeededPage()->openBox()->text();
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
    giveUp.start(scaledTimeout(90000));
    QTest::mouseClick(menuButton, Qt::LeftButton);
    if (!roadWait([&] { return entry.clicked(); }, 20000))
        return road;
    // The helper runs its own loop; the wait goes on once it has closed.
    roadWait([&] { return road.helperSeen && !visibleRoadHelper<DownloadProjectHelper>(); }, 90000);
    return road;
}

using DataFiles = ProjectDataFiles;

// Whether two data files are alike but for big-endian 32-bit times (seconds since 1970) that on
// both sides lie from `from` to `to`: the edit times that an open and a save give records.
bool alikeButForTimesWithin(const QByteArray& a, const QByteArray& b, std::uint32_t from,
                            std::uint32_t to)
{
    if (a.size() != b.size())
        return false;
    const auto timeAt = [&](const QByteArray& bytes, int at) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | std::uint8_t(bytes.at(at + i));
        return value >= from && value <= to;
    };
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) == b.at(i))
            continue;
        int stamp = -1;
        for (int start = std::max(0, i - 3); start <= i && start + 4 <= a.size() && stamp < 0;
             ++start)
            if (timeAt(a, start) && timeAt(b, start))
                stamp = start;
        if (stamp < 0)
            return false;
        i = stamp + 3;
    }
    return true;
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
    const QString uploadFile = folder.filePath(QStringLiteral("Uploaded.bin"));

    // The project made and uploaded in the run, then closed: the landing page again.
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    TovikGui& window = *run.app->mainWindow();
    ASSERT_TRUE(roadWait([&] { return window.isVisible(); }, 20000));
    NamespaceController controller(network, downloadControllerOptions(downloadSerial, uploadFile));
    ASSERT_TRUE(controller.started()) << controller.transcript();
    const QUuid project = makeAndUploadProject(run, controller, downloadSerial,
                                               folder.filePath(QStringLiteral("Made.tsproj")), {});
    ASSERT_FALSE(project.isNull()) << controller.transcript();
    const QByteArray servedBytes = fileBytes(uploadFile);
    ASSERT_FALSE(servedBytes.isEmpty());
    ASSERT_FALSE(run.app->isProjectOpen());
    NodeController* nodes = engineNodeController(*run.app->engine());
    ASSERT_NE(nodes, nullptr);

    const QString saved = folder.filePath(QStringLiteral("Downloaded"));
    const DownloadRoad road = downloadWithClicks(window, saved);
    EXPECT_TRUE(road.rowClicked) << road.listTitle.toStdString() << " / "
                                 << controller.transcript();
    EXPECT_EQ(road.listTitle,
              QStringLiteral("Select Tessaro Control to download the project from"));
    // The controller names the project it runs, as it was saved.
    EXPECT_EQ(road.rowDescription, QStringLiteral("Project: Made"));
    EXPECT_TRUE(road.finished) << controller.transcript();
    EXPECT_EQ(road.succeededText, QStringLiteral("Open the project"));
    EXPECT_TRUE(road.loggedIn) << "the controller's connection needs a login";

    // The file holds what the upload sent, and the program opens it.
    const QString path = saved + QStringLiteral(".tsproj");
    EXPECT_EQ(fileBytes(path), servedBytes);
    ASSERT_TRUE(roadWait([&] { return projectShown(run); }, 60000))
        << (run.ui->messages.isEmpty() ? std::string()
                                       : run.ui->messages.back().informativeText.toStdString());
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
    ASSERT_TRUE(roadWait(
        [&] { return nodes->getNodeInfo(stationKey).displaySettings.normalBrightness == 128; },
        30000))
        << station.transcript();

    // The Network tab lists the controller and the station's device.
    clickContextTab(window, QStringLiteral("Network"));
    ASSERT_TRUE(roadWait(
        [&] {
            clickContextTab(window, QStringLiteral("Network"));
            return currentContextTab(window) == QStringLiteral("Network");
        },
        20000));
    NetworkItemView* networkView = nullptr;
    ASSERT_TRUE(roadWait(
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
    ASSERT_TRUE(roadWait(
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
    ASSERT_TRUE(roadWait(
        [&] {
            for (auto* button : deviceProperties->findChildren<QToolButton*>())
                if (button->defaultAction() == changeAction && button->isVisible())
                    change = button;
            return change != nullptr;
        },
        20000))
        << changeAction->text().toStdString();
    EXPECT_EQ(changeAction->text(), QStringLiteral("Change device..."));
    ASSERT_TRUE(roadWait([&] { return change->isEnabled(); }, 20000));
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
    ASSERT_TRUE(roadWait([&] { return !nodes->isAuthenticated(controllerKey); }, 20000))
        << controllerEntries.join(',').toStdString();
    // The logout closed the session; the login goes over the one opened again.
    ASSERT_TRUE(roadWait([&] { return nodes->isConnected(controllerKey); }, 30000));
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

TEST(DownloadProjectRoad, AnUploadedProjectComesBackWithItsSpacesFixturesPatchScenesAndSchedule)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    presetNewProjectFixtureTypes({rgbType()});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString serial = QStringLiteral("4732");
    const QString uploadFile = folder.filePath(QStringLiteral("Uploaded.bin"));
    const std::uint32_t runStart = std::uint32_t(QDateTime::currentSecsSinceEpoch());
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    TovikGui& window = *run.app->mainWindow();
    ASSERT_TRUE(roadWait([&] { return window.isVisible(); }, 20000));
    NamespaceController controller(network, downloadControllerOptions(serial, uploadFile));
    ASSERT_TRUE(controller.started()) << controller.transcript();

    // A space, three RGB fixtures patched, a timeline scene and a daily event that plays it.
    const QString made = folder.filePath(QStringLiteral("Made.tsproj"));
    QString state;
    const QUuid project = makeAndUploadProject(
        run, controller, serial, made,
        [](AppRun& maker) {
            ProgramRoad road(maker);
            const std::uint32_t space = road.createSpace();
            const std::vector<std::uint32_t> fixtures = road.placeFixtures(space, rgbType(), 3);
            if (fixtures.size() != 3 || road.patchFixtures(fixtures, 3) == Archive::INVALID_OBJECT)
                return false;
            const std::uint32_t scene = road.createTimelineScene(space);
            if (scene == Archive::INVALID_OBJECT || !road.commitEdit())
                return false;
            Archive::EditTransaction transaction(road.dbId());
            addDailyScheduleEvent(Tovik::SchedulingEvent::sceneTarget, scene,
                                  QDateTime(QDate(2026, 6, 1), QTime(19, 30)), 90, 7);
            transaction.commit();
            maker.app->setProjectModified(true);
            return true;
        },
        &state);
    ASSERT_FALSE(project.isNull()) << controller.transcript();
    // The controller runs what was uploaded, and the panel says so.
    EXPECT_EQ(state, QStringLiteral("Tessaro Control (%1) is running this project.").arg(serial));
    const DataFiles original = projectDataFiles(made);
    for (const char* name : {"space.quib", "fixture.quib", "fixture_instance.quib", "universe.quib",
                             "scene.quib", "timeline.quib", "schedule.quib"})
        EXPECT_TRUE(original.count(QLatin1String(name))) << name << " missing from the project";

    ASSERT_FALSE(run.app->isProjectOpen());
    const QString saved = folder.filePath(QStringLiteral("Back.tsproj"));
    const DownloadRoad road = downloadWithClicks(window, saved);
    ASSERT_TRUE(road.finished) << controller.transcript();
    EXPECT_EQ(fileBytes(saved), fileBytes(uploadFile));
    ASSERT_TRUE(roadWait([&] { return projectShown(run); }, 60000))
        << (run.ui->messages.isEmpty() ? std::string()
                                       : run.ui->messages.back().informativeText.toStdString());
    EXPECT_EQ(Archive::Database::uuid(run.app->project()->databaseId()), project);

    // The download holds the made project's data files byte for byte.
    const QStringList stamped{QStringLiteral(".pendax_project"),
                              QStringLiteral("project_replication.quib")};
    const DataFiles downloaded = projectDataFiles(saved);
    for (const auto& entry : original) {
        if (stamped.contains(entry.first))
            continue;
        ASSERT_TRUE(downloaded.count(entry.first))
            << "the download lost " << entry.first.toStdString();
        EXPECT_EQ(downloaded.at(entry.first), entry.second) << entry.first.toStdString();
    }

    // Opened and saved again by the program, it gives what the made project gives when it is
    // opened and saved the same way (the project-file round trip), but for what every save
    // stamps and the edit times that the opens and saves of this run give records.
    const auto reopenAndSave = [&](const QString& into) {
        run.ui->savePath = into;
        run.app->saveProjectAsNew();
        EXPECT_EQ(run.app->currentProjectFilePath(), into);
        const DataFiles files = projectDataFiles(into);
        EXPECT_TRUE(run.app->closeCurrentProject());
        return files;
    };
    endWalkthrough(*run.app->engine());
    QDir(folder.path()).mkpath(QStringLiteral("back"));
    QDir(folder.path()).mkpath(QStringLiteral("made"));
    const DataFiles back = reopenAndSave(folder.filePath(QStringLiteral("back/Resaved.tsproj")));
    ASSERT_TRUE(run.app->openRecentProject(made));
    ASSERT_TRUE(roadWait([&] { return projectShown(run); }, 60000));
    endWalkthrough(*run.app->engine());
    const DataFiles control = reopenAndSave(folder.filePath(QStringLiteral("made/Resaved.tsproj")));
    ASSERT_FALSE(back.empty());
    QStringList names;
    for (const auto& entry : control)
        names << entry.first;
    for (const auto& entry : back)
        if (!names.contains(entry.first))
            names << entry.first;
    for (const QString& name : names) {
        if (stamped.contains(name))
            continue;
        ASSERT_TRUE(control.count(name))
            << "only the downloaded project has " << name.toStdString();
        ASSERT_TRUE(back.count(name)) << "the downloaded project lost " << name.toStdString();
        EXPECT_TRUE(alikeButForTimesWithin(back.at(name), control.at(name), runStart,
                                           std::uint32_t(QDateTime::currentSecsSinceEpoch())))
            << name.toStdString();
    }
}

// A download that is no project of this program: the open is refused with the reason, nothing
// opens, and the file stays where it was saved with what the controller sent.
TEST(DownloadProjectRoad, ADownloadThatIsNoProjectIsRefusedWithTheReasonAndStaysSaved)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The bytes an upload of the program sent, which the bad downloads are made from.
    const QString uploadFile = folder.filePath(QStringLiteral("Uploaded.bin"));
    QByteArray uploaded;
    {
        AppRun maker({}, AppRun::EditsMarkModified);
        ASSERT_TRUE(maker.waitForLaunch());
        const QString serial = QStringLiteral("4733");
        NamespaceController controller(network, downloadControllerOptions(serial, uploadFile));
        ASSERT_TRUE(controller.started()) << controller.transcript();
        ASSERT_FALSE(makeAndUploadProject(maker, controller, serial,
                                          folder.filePath(QStringLiteral("Made.tsproj")), {})
                         .isNull())
            << controller.transcript();
        uploaded = fileBytes(uploadFile);
    }
    ASSERT_GT(uploaded.size(), DataFileHeader::currentLength + 1024);
    QByteArray otherProduct = uploaded;
    otherProduct[27] = char(1); // the header's product kind: the design application
    QByteArray garbage;
    for (int i = 0; i < 6000; ++i)
        garbage.append(char((i * 131 + 7) % 251));
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"garbage", garbage, "Unrecognised file format"},
        {"truncated", uploaded.left(uploaded.size() / 2),
         "Bad1.tsproj cannot be opened: its contents are damaged."},
        {"other product", otherProduct, "Veloran Tessaro cannot open Veloran Schemora projects"},
    };
    int index = 0;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const QString serial = QStringLiteral("474%1").arg(index);
        const QString served = folder.filePath(QStringLiteral("Served%1.bin").arg(index));
        {
            QFile file(served);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(entry.bytes);
        }
        AppRun run({}, AppRun::EditsMarkModified);
        ASSERT_TRUE(run.waitForLaunch());
        TovikGui& window = *run.app->mainWindow();
        ASSERT_TRUE(roadWait([&] { return window.isVisible(); }, 20000));
        // The controller runs the project the download is made from.
        QStringList options = downloadControllerOptions(serial, QString(), served);
        options << QStringLiteral("--project") << QUuid::createUuidV5(QUuid(), serial).toString();
        NamespaceController controller(network, options);
        ASSERT_TRUE(controller.started()) << controller.transcript();
        NodeController* nodes = engineNodeController(*run.app->engine());
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource([] { return QByteArray::fromHex(downloadSaltText); });
        const QString saved = folder.filePath(QStringLiteral("Bad%1.tsproj").arg(index++));
        const DownloadRoad road = downloadWithClicks(window, saved);
        ASSERT_TRUE(road.finished) << controller.transcript();
        ASSERT_TRUE(roadWait([&] { return !run.ui->messages.isEmpty(); }, 60000));
        settle();
        EXPECT_FALSE(run.app->isProjectOpen());
        const RecordedMessage& message = run.ui->messages.back();
        EXPECT_EQ(message.icon, AppUserInterface::Warning);
        EXPECT_FALSE(message.text.isEmpty());
        EXPECT_EQ(message.informativeText, QLatin1String(entry.reason))
            << message.text.toStdString();
        EXPECT_EQ(fileBytes(saved), entry.bytes) << "the download stays where it was saved";
    }
}
