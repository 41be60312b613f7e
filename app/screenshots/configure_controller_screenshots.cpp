#include "configure_controller_screenshots.h"
#include "screenshot_waits.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_controller_helper.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "widgets/tovik_gui.h"

#include "appengine/tovik_app_engine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

const QString configureShotSerial = QStringLiteral("5120");

} // namespace

bool writeConfigureControllerImages(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    NodeController* nodes = engine ? engineNodeController(*engine) : nullptr;
    if (!app.mainWindow() || !nodes || !app.isProjectOpen()) {
        std::fprintf(stderr, "no open project with controller connections for configure-menu.png\n");
        return false;
    }
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = configureShotSerial;
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.rights = 0;
    identity.salt = screenshotRandomBytes(30);
    const QString password = QString::fromLatin1(screenshotRandomBytes(12).toHex());
    identity.accounts.push_back({QStringLiteral("admin"), password, 0x7});
    identity.accounts.push_back({QStringLiteral("operator"), password, 0x3});
    // Addressed by DHCP: the Network card reads "Automatic" rather than the loopback address
    // the in-process controller is reached on.
    identity.status.statusFlags = 0x1;
    identity.status.firstStatusValue = std::uint64_t(4) * 1024 * 1024 * 1024;
    identity.status.clockSeconds = 1767225600;
    SimulatedController controller(identity);
    if (!controller.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        std::fprintf(stderr, "the simulated controller does not listen for configure-menu.png\n");
        return false;
    }
    const QByteArray salt = identity.salt;
    nodes->setLoginSaltSource([salt] { return salt; });
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(controller.sessionPort())});
    const NodeKey key(7, configureShotSerial);
    bool ok = screenshotTurnUntil([&] { return nodes->isConnected(key); }, 20000) &&
              nodes->login(key, QStringLiteral("admin"), password) == 4;
    if (!ok) {
        std::fprintf(stderr, "the simulated controller was not reached or logged into for "
                             "configure-menu.png\n");
        nodes->setDirectAddresses({});
        return false;
    }
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = app.mainWindow();
    {
        ConfigureControllerHelper helper(*engine, configureShotSerial, nullptr);
        helper.open();
        ok = screenshotTurnUntil(
            [&] {
                return !helper.history().empty() &&
                       helper.history().back().id == ConfigureControllerHelper::MenuPage;
            },
            10000);
        // The STATUS with the accounts and the storage has arrived; the pointer rests on the
        // window's corner, away from the cards, so that none is drawn hovered.
        QTest::mouseMove(app.mainWindow(), QPoint(2, 2));
        screenshotTurnUntil([] { return false; }, 300);
        ok = ok && writeWindowImage(*app.mainWindow(), folder + QStringLiteral("/configure-menu.png"));
        helper.reject();
        QApplication::processEvents();
    }
    HelperWidget::defaultParent = previousParent;
    nodes->setDirectAddresses({});
    QApplication::processEvents();
    if (!ok)
        std::fprintf(stderr, "the configure helper did not reach its menu for configure-menu.png\n");
    return ok;
}
