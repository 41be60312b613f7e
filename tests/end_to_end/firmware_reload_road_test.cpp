// Reloading the controller's firmware in the program as main builds it, against the simulated
// controller program in a network namespace of its own: a new project whose controller is the
// one found on that network, selected on the Network tab; "Reload firmware..." clicked in its
// properties; the user logs in on the helper's login page with typed credentials, and the helper
// sends the image, waits through the controller's reboot and says "Upload Succeeded". The
// controller printed the image's size and its reboot.
#include "program_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "support/namespace_controller.h"
#include "support/preparation_steps.h"

#include "helpers/node_login_page.h"
#include "helpers/reload_controller_firmware_finish_page.h"
#include "helpers/reload_controller_firmware_helper.h"

#include "property_models/panels/controller_property_widget.h"

#include "widgets/tovik_gui.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/controller.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace FirmwareReloadRoadTesting {

using namespace EndToEnd;

const QString reloadSerial = QStringLiteral("4731");
const char* const reloadSalt = "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3b4b5b6b7b8b9babbbcbd";

// What the user saw on the way.
struct ReloadWalk
{
    bool started = false;
    bool loggedIn = false;
    bool waited = false;
    QString finishTitle;
    bool finishOnly = false;
};

} // namespace FirmwareReloadRoadTesting

using namespace FirmwareReloadRoadTesting;

TEST(FirmwareReloadRoad, TheControllersReloadFirmwareSendsTheImageAndWaitsThroughTheReboot)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    // The program registered its own firmware folder (empty in a build); the image is the
    // test's.
    const FirmwareImageFolder firmware(96 * 1024);

    NamespaceController controller(
        network,
        {QStringLiteral("--serial"), reloadSerial, QStringLiteral("--version"),
         QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
         QStringLiteral("--salt"), QString::fromLatin1(reloadSalt), QStringLiteral("--user"),
         QStringLiteral("admin:Reload-4731:7"), QStringLiteral("--rights"), QStringLiteral("0"),
         QStringLiteral("--reboot-ms"), QStringLiteral("500")});
    ASSERT_TRUE(controller.started()) << controller.transcript();
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(reloadSalt); });
    const NodeKey key(7, reloadSerial);
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 30000))
        << controller.transcript();
    {
        Archive::EditTransaction transaction(road.dbId());
        Archive::ObjectPtr<Controller>::edit(0, road.dbId())->setSerialNumber(0, reloadSerial);
        transaction.commit();
    }

    // The controller selected on the Network tab; its properties offer "Reload firmware...".
    clickContextTab(window, QStringLiteral("Network"));
    ASSERT_EQ(currentContextTab(window), QStringLiteral("Network"));
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    settle();
    auto* properties = window.findChild<ControllerPropertyWidget*>();
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return properties->isVisible(); }, 10000));
    ZelkorToolButton* reload = properties->firmwareButton();
    ASSERT_TRUE(reload && reload->defaultAction());
    EXPECT_EQ(reload->defaultAction()->text(), QStringLiteral("Reload firmware..."));
    EXPECT_FALSE(reload->defaultAction()->toolTip().contains(
        QStringLiteral("Not available in this version yet.")));
    ASSERT_TRUE(reload->defaultAction()->isEnabled());

    // The helper's own buttons: Next on the start page, the login typed, Next, then Finish on
    // the finish page once the controller is back.
    ReloadWalk walk;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        ReloadControllerFirmwareHelper* helper = shownWidget<ReloadControllerFirmwareHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId page = helper->history().back().id;
        QPushButton* next = helper->nextButton();
        if (page == ReloadControllerFirmwareHelper::StartPage && !walk.started) {
            if (next->isVisible() && next->isEnabled()) {
                walk.started = true;
                QTest::mouseClick(next, Qt::LeftButton);
            }
        } else if (page == ReloadControllerFirmwareHelper::LoginPage && !walk.loggedIn) {
            walk.loggedIn = true;
            typeNodeLogin(*helper->loginPage(), QStringLiteral("admin"),
                          QStringLiteral("Reload-4731"));
            QTest::mouseClick(next, Qt::LeftButton);
        } else if (page == ReloadControllerFirmwareHelper::WaitPage) {
            walk.waited = true;
        } else if (page == ReloadControllerFirmwareHelper::FinishPage) {
            walk.finishTitle = helper->finishPage()->titleText();
            walk.finishOnly =
                helper->finishButton()->isVisible() && !helper->nextButton()->isVisible();
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (auto* helper = shownWidget<ReloadControllerFirmwareHelper>())
            helper->reject();
    });
    driver.start();
    giveUp.start(90000);
    QTest::mouseClick(reload, Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !shownWidget<ReloadControllerFirmwareHelper>(); }, 90000));
    driver.stop();
    giveUp.stop();

    EXPECT_TRUE(walk.started);
    EXPECT_TRUE(walk.loggedIn);
    EXPECT_TRUE(walk.waited);
    EXPECT_EQ(walk.finishTitle, QStringLiteral("Upload Succeeded")) << controller.transcript();
    EXPECT_TRUE(walk.finishOnly);
    EXPECT_EQ(controller.linesStartingWith({"firmware", "rebooted"}),
              (QList<QByteArray>{"firmware 98320", "rebooted"}))
        << controller.transcript();
}
