#include "firmware_reload_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/reload_controller_firmware_helper.h"

#include "network/message/discovery_datagram.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "widgets/tovik_gui.h"

#include "appengine/tovik_app_engine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString reloadScreenshotSerial = QStringLiteral("3420");

// A controller running 1.9.0 announced from 127.0.0.1.
void announceOlderController(NodeController& nodes)
{
    const NetMessage::Beacon beacon{{QStringLiteral("type"), QStringLiteral("GNL")},
                                    {QStringLiteral("serial"), reloadScreenshotSerial},
                                    {QStringLiteral("version"), QStringLiteral("1.9.0")},
                                    {QStringLiteral("port"), QStringLiteral("38008")},
                                    {QStringLiteral("subnet"), QStringLiteral("8")},
                                    {QStringLiteral("patchCapacity"), QStringLiteral("1536")}};
    nodes.onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                            QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
}

} // namespace

bool writeFirmwareReloadImages(TovikApp& app, const QString& folder)
{
    NodeController* nodes = app.engine() ? engineNodeController(*app.engine()) : nullptr;
    if (!nodes || !app.mainWindow()) {
        std::fprintf(stderr, "no node controller for the firmware reload image\n");
        return false;
    }
    QTemporaryDir images;
    QFile image(images.filePath(QStringLiteral("gnl.app")));
    if (!images.isValid() || !image.open(QIODevice::WriteOnly) ||
        image.write(QByteArray(4096, '\x5a')) != 4096) {
        std::fprintf(stderr, "no stand-in firmware image for the firmware reload image\n");
        return false;
    }
    image.close();
    const QStringList before = QDir::searchPaths(QStringLiteral("firmware"));
    QDir::setSearchPaths(QStringLiteral("firmware"), {images.path()});
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = app.mainWindow();
    announceOlderController(*nodes);
    QApplication::processEvents();
    bool ok = false;
    {
        ReloadControllerFirmwareHelper helper(*app.engine(), reloadScreenshotSerial, nullptr);
        helper.open();
        QApplication::processEvents();
        ok = writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/reload-firmware.png"));
        helper.reject();
        QApplication::processEvents();
    }
    HelperWidget::defaultParent = previousParent;
    QDir::setSearchPaths(QStringLiteral("firmware"), before);
    return ok;
}
