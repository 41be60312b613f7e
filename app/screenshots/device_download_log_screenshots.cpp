#include "device_download_log_screenshots.h"
#include "screenshot_waits.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_remote_device_helper.h"
#include "helpers/configure_remote_device_pages.h"
#include "helpers/controller_log_viewer_helper.h"
#include "helpers/controller_log_viewer_helper_model.h"
#include "helpers/download_project_helper.h"
#include "helpers/download_project_pages.h"

#include "models/download_project_controller_proxy_model.h"

#include "network/message/discovery_datagram.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "commands/create_station_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_gui.h"
#include "widgets/util/helper/helper_widget.h"
#include "widgets/tovik_segmented_control.h"
#include "zelkor_widgets/input/zelkor_slider.h"

#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"

#include "model/remote_device.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSpinBox>
#include <QString>
#include <QTextDocument>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <memory>

namespace {

const QString shotControllerSerial = QStringLiteral("3410");
const QString shotIdleControllerSerial = QStringLiteral("3411");
const QString shotStationSerial = QStringLiteral("9410");

// A log record as a controller keeps it: the start byte, two unused bytes, the zone and the
// clock in hexadecimal, the text.
QByteArray shotLogRecord(qint64 seconds, const char* text)
{
    return QByteArray("\x07") + "00" + QByteArray::number(1440, 16).rightJustified(3, '0') +
           QByteArray::number(seconds, 16).rightJustified(9, '0') + text + '\n';
}

// A device's beacon from 127.0.0.1, as discovery hands it over.
void announceShotDevice(NodeController& nodes, const QString& type, const QString& serial)
{
    NetMessage::Beacon beacon{{QStringLiteral("type"), type},
                              {QStringLiteral("serial"), serial},
                              {QStringLiteral("version"), QStringLiteral("2.0.3")},
                              {QStringLiteral("port"), QStringLiteral("38008")},
                              {QStringLiteral("subnet"), QStringLiteral("8")}};
    nodes.onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                            QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    QApplication::processEvents();
}

// The controller that runs a project beside one, known by its beacon only, that runs none.
bool writeDownloadList(TovikApp& app, NodeController& nodes, const QString& folder)
{
    announceShotDevice(nodes, QStringLiteral("GNL"), shotIdleControllerSerial);
    DownloadProjectHelper helper(*app.engine(), nullptr);
    helper.open();
    DownloadProjectControllerPage* page = helper.controllerPage();
    const bool listed = screenshotTurnUntil([&] { return page->proxy()->rowCount() >= 2; }, 10000);
    const bool ok =
        listed &&
        writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/download-controllers.png"));
    if (!listed)
        std::fprintf(stderr, "the download list does not show both controllers\n");
    helper.reject();
    QApplication::processEvents();
    return ok;
}

bool writeLogViewer(TovikApp& app, const QString& folder)
{
    ControllerLogViewerHelper helper(*app.engine(), shotControllerSerial, nullptr);
    helper.open();
    const bool shown = screenshotTurnUntil(
        [&] {
            return !helper.history().empty() &&
                   helper.history().back().id == ControllerLogViewerHelper::LogPage &&
                   helper.model().state() == ControllerLogViewerHelperModel::Shown &&
                   !helper.model().document()->isEmpty();
        },
        10000);
    const bool ok =
        shown && writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/log-viewer.png"));
    if (!shown)
        std::fprintf(stderr, "the log viewer shows no log of the simulated controller\n");
    helper.reject();
    QApplication::processEvents();
    return ok;
}

// The remote device of a new touch station, given the serial of the station on the network.
std::uint32_t placeShotStation(TovikApp& app)
{
    TovikAppEngine& engine = *app.engine();
    TovikUndoManager* undo = engineUndoManager(engine);
    auto station = std::make_unique<CreateStationCommand>(
        engine.stationLibrary().entryAt(0)->id, SpaceLocation(0, QPointF(600, 400)), engine);
    if (!undo || !undo->push(station))
        return 0xFFFFFFFFu;
    std::uint32_t deviceId = 0xFFFFFFFFu;
    Archive::ObjectIterator<RemoteDevice> devices;
    while (devices.next())
        if (devices.get()->deviceType() == 111 && devices.get()->serialNumber(0).isEmpty())
            deviceId = devices.id();
    if (deviceId == 0xFFFFFFFFu)
        return deviceId;
    Archive::EditTransaction transaction(0);
    Archive::ObjectPtr<RemoteDevice>::edit(deviceId)->setSerialNumber(shotStationSerial, 0);
    transaction.commit();
    return deviceId;
}

bool writeStationDisplay(TovikApp& app, NodeController& nodes, const QString& folder)
{
    const std::uint32_t deviceId = placeShotStation(app);
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(deviceId);
    if (!device) {
        std::fprintf(stderr, "no touch station for station-display.png\n");
        return false;
    }
    announceShotDevice(nodes, QStringLiteral("GNV5"), shotStationSerial);
    ConfigureRemoteDeviceHelper helper(*app.engine(), *device, nullptr);
    helper.open();
    const bool onMenu = screenshotTurnUntil(
        [&] {
            return !helper.history().empty() &&
                   helper.history().back().id == ConfigureRemoteDeviceHelper::Menu;
        },
        10000);
    bool ok = false;
    if (onMenu) {
        helper.showPage(ConfigureRemoteDeviceHelper::Display);
        QApplication::processEvents();
        ConfigureStationDisplayPage* page = helper.displayPage();
        page->orientation()->setCurrentIndex(1);
        page->normalBrightness()->setValue(200);
        page->inactiveBrightness()->setValue(60);
        page->inactiveTimeout()->setValue(10);
        page->offTimeout()->setValue(60);
        QApplication::processEvents();
        ok = writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/station-display.png"));
    } else {
        std::fprintf(stderr, "the configure helper does not reach the station's menu\n");
    }
    helper.reject();
    QApplication::processEvents();
    return ok;
}

} // namespace

bool writeDownloadLogAndDisplayImages(TovikApp& app, const QString& folder)
{
    NodeController* nodes = app.engine() ? engineNodeController(*app.engine()) : nullptr;
    if (!nodes || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no open project for the download, log and display images\n");
        return false;
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = shotControllerSerial;
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.status.projectUuid = QUuid::createUuid();
    identity.status.projectText = QStringLiteral("Atrium");
    identity.log = {shotLogRecord(now - 3600, "Started"),
                    shotLogRecord(now - 3590, "Network: 192.168.1.20/24"),
                    shotLogRecord(now - 1800, "Project Atrium loaded"),
                    shotLogRecord(now - 600, "Schedule: Evening started"),
                    shotLogRecord(now - 60, "Touch station 9410 connected")};
    SimulatedController controller(identity);
    if (!controller.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        std::fprintf(stderr, "the simulated controller does not listen for the download images\n");
        return false;
    }
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(controller.sessionPort())});
    const NodeKey key(7, shotControllerSerial);
    bool ok = screenshotTurnUntil(
        [&] {
            return nodes->isConnected(key) &&
                   nodes->getNodeInfo(key).status.projectUuid == identity.status.projectUuid;
        },
        20000);
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = app.mainWindow();
    if (ok) {
        ok = writeDownloadList(app, *nodes, folder);
        ok = writeLogViewer(app, folder) && ok;
    } else {
        std::fprintf(stderr, "the simulated controller was not reached for the download images\n");
    }
    ok = writeStationDisplay(app, *nodes, folder) && ok;
    HelperWidget::defaultParent = previousParent;
    nodes->setDirectAddresses({});
    return ok;
}
