#include "device_helper_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/assign_controller_helper.h"
#include "helpers/assign_controller_helper_model.h"
#include "helpers/upload_project_helper.h"

#include "network/message/discovery_datagram.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "widgets/tovik_gui.h"

#include "appengine/tovik_app_engine.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"

#include <QApplication>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QString>

#include <cstdio>
#include <memory>

namespace {

// A controller's beacon from 127.0.0.1, as discovery hands it over.
void announce(NodeController& nodes, const QString& serial, const QString& capacity,
              bool uninitialised)
{
    NetMessage::Beacon beacon{{QStringLiteral("type"), QStringLiteral("GNL")},
                              {QStringLiteral("serial"), serial},
                              {QStringLiteral("version"), QStringLiteral("2.0.3")},
                              {QStringLiteral("port"), QStringLiteral("38008")},
                              {QStringLiteral("subnet"), QStringLiteral("8")},
                              {QStringLiteral("patchCapacity"), capacity}};
    if (uninitialised)
        beacon[QStringLiteral("uninitialised")] = QStringLiteral("yes");
    nodes.onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                            QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
}

bool writeUploadClock(TovikApp& app, const QString& folder)
{
    const auto controller = Archive::ConstObjectPtr<Controller>::find(0);
    const QString serial = controller ? controller->serialNumber(0) : QString();
    UploadProjectHelper helper(*app.engine(), serial.isEmpty() ? QStringLiteral("123") : serial,
                               nullptr);
    helper.open();
    helper.showPages({UploadProjectHelper::StartPage, UploadProjectHelper::ClockPage});
    QApplication::processEvents();
    const bool ok =
        writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/upload-clock.png"));
    helper.reject();
    QApplication::processEvents();
    return ok;
}

bool writeAssignImages(TovikApp& app, NodeController& nodes, const QString& folder)
{
    AssignControllerHelper helper(*app.engine(), nullptr);
    helper.open();
    QApplication::processEvents();
    bool ok =
        writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/assign-controller.png"));
    // A small controller (beacon only, not listed in the image above) chosen: the patch does not
    // fit, and the validation page shows.
    announce(nodes, QStringLiteral("3402"), QStringLiteral("4"), false);
    QApplication::processEvents();
    helper.model().setNodeKey(NodeKey(7, QStringLiteral("3402")));
    if (helper.model().hasExcessChannels()) {
        helper.showPage(AssignControllerHelper::ValidatePage);
        QApplication::processEvents();
        ok = writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/validate-patch.png")) &&
             ok;
    } else {
        std::fprintf(stderr, "the project's patch fits the small controller: no validate image\n");
        ok = false;
    }
    helper.reject();
    QApplication::processEvents();
    return ok;
}

} // namespace

bool writeDeviceHelperImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the device helper images\n");
        return false;
    }
    NodeController* nodes = engineNodeController(*app.engine());
    if (!nodes) {
        std::fprintf(stderr, "no node controller for the device helper images\n");
        return false;
    }
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = app.mainWindow();
    announce(*nodes, QStringLiteral("3401"), QStringLiteral("1536"), true);
    QApplication::processEvents();
    bool ok = writeUploadClock(app, folder);
    ok = writeAssignImages(app, *nodes, folder) && ok;
    HelperWidget::defaultParent = previousParent;
    return ok;
}
