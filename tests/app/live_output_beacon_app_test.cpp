// The running application inside a network namespace, a simulated controller answering from a
// second one across a veth pair: the open project's controller is found, logged into and runs
// the open project, so "Live Output" becomes available; with it on, the playing simulation's
// frames reach the controller as 615-byte LIVE_OUTPUT messages, and switching it off sends the
// 30-byte end form. With the controller selected, "Beacon" switches the controller's identify
// beacon on and off.
#include "app_run.h"

#include "app/program_services.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "output/live_output_manager.h"
#include "output/output_live.h"

#include "widgets/tovik_gui.h"

#include "appengine/selected_node_beacon.h"
#include "appengine/selection_engine_services.h"
#include "appengine/simulation/simulation_controller.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/controller.h"
#include "operations/universe_operations.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace LiveOutputBeaconAppTesting {

const char* const saltText = "303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d";

// Clicks the visible tool button of the action in the window, or triggers the action when no
// button shows it.
void click(QWidget& window, QAction* action)
{
    for (QToolButton* button : window.findChildren<QToolButton*>()) {
        if (button->defaultAction() == action && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    action->trigger();
}

} // namespace LiveOutputBeaconAppTesting

using namespace LiveOutputBeaconAppTesting;

TEST(LiveOutputBeaconApp, LiveOutputAndBeaconReachTheProjectsController)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Live.tsproj"));
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    // The project's controller gets the simulated controller's serial and a DMX universe, whose
    // output is what live output streams; the project opens again with them.
    {
        AppRun prepare({path});
        ASSERT_TRUE(AppRun::waitUntil([&] { return prepare.hasOpenProject(); }));
        const int dbId = prepare.app->project()->databaseId();
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, QStringLiteral("4711"));
        PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 1});
        transaction.commit();
        prepare.ui->savePath = path;
        ASSERT_TRUE(prepare.app->saveProject());
        ASSERT_TRUE(prepare.app->closeCurrentProject());
    }
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject() && run.app->mainWindow(); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const QUuid project = Archive::Database::uuid(app.project()->databaseId());
    ASSERT_FALSE(project.isNull());

    auto simulated = network.startInSecond(
        QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
        {QStringLiteral("--serial"), QStringLiteral("4711"), QStringLiteral("--version"),
         QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
         QStringLiteral("--rights"), QStringLiteral("0"), QStringLiteral("--user"),
         QStringLiteral("admin:secret:7"), QStringLiteral("--salt"), QString::fromLatin1(saltText),
         QStringLiteral("--project"), project.toString()});
    ASSERT_TRUE(simulated->waitForReadyRead(20000))
        << simulated->readAllStandardError().toStdString();
    ASSERT_TRUE(simulated->readLine().startsWith("ready"));
    QList<QByteArray> heard;
    const auto hear = [&] {
        while (simulated->canReadLine())
            heard.push_back(simulated->readLine().trimmed());
    };
    const auto heardCount = [&](const QByteArray& line) {
        hear();
        return heard.count(line);
    };

    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(saltText); });
    const NodeKey key(7, QStringLiteral("4711"));
    ASSERT_TRUE(AppRun::waitUntil([&] { return hear(), nodes->isConnected(key); }, 30000))
        << heard.join(' ').toStdString() << " / " << simulated->readAllStandardError().toStdString()
        << " / nodes " << nodes->getAllNodes().size();
    EXPECT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);

    // "Live Output" on: frames for the controller; off: the end form.
    LiveOutputManager* live = engine.liveOutputManager();
    ASSERT_NE(live, nullptr) << "the live output manager is built";
    QAction* liveOutput = live->liveOutputAction();
    ASSERT_TRUE(AppRun::waitUntil([&] { return liveOutput->isEnabled(); }, 20000));
    TovikGui& window = *app.mainWindow();
    click(window, liveOutput);
    EXPECT_TRUE(liveOutput->isChecked());
    EXPECT_TRUE(OutputLive::isActive()) << "the node controller receives the live output";
    // The playback runs while the simulation plays: its frames stream to the controller.
    SimulationController* simulation = engine.simulationController();
    ASSERT_NE(simulation, nullptr);
    QAction* play = simulation->actions().action(SimulatorActions::Play);
    ASSERT_TRUE(AppRun::waitUntil([&] { return play->isEnabled(); }, 10000));
    click(window, play);
    EXPECT_TRUE(AppRun::waitUntil([&] { return heardCount("live-output 615") >= 3; }, 20000))
        << heard.join(' ').toStdString();
    click(window, liveOutput);
    EXPECT_FALSE(liveOutput->isChecked());
    EXPECT_TRUE(AppRun::waitUntil([&] { return heardCount("live-output 30") >= 1; }, 20000))
        << heard.join(' ').toStdString();

    // "Beacon" with the controller selected.
    engine.contextManager().setContext(3);
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    SelectedNodeBeacon* beacon = engine.selectedNodeBeacon();
    ASSERT_NE(beacon, nullptr) << "the selected-node beacon is built";
    ASSERT_TRUE(AppRun::waitUntil([&] { return beacon->action()->isEnabled(); }, 20000));
    click(window, beacon->action());
    EXPECT_TRUE(AppRun::waitUntil([&] { return heardCount("identify 1") == 1; }, 20000))
        << heard.join(' ').toStdString();
    click(window, beacon->action());
    EXPECT_TRUE(AppRun::waitUntil([&] { return heardCount("identify 0") == 1; }, 20000))
        << heard.join(' ').toStdString();

    simulated->terminate();
    if (!simulated->waitForFinished(10000))
        simulated->kill();
}
