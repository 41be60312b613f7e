// The simulated controller program started as a user starts it, with no clock option, met by
// the program as main builds it: the controller's clock that the program shows (the Clock card
// of "Configure controller...", the upload's clock check) keeps running with this machine's
// clock, status report after status report, as a controller's clock does.
#include "listening_controller.h"
#include "program_road.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"

#include "appengine/tovik_app_engine.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace EndToEnd;

TEST(ControllerClockRoad, TheSimulatedControllersClockRunsWithThisMachinesClock)
{
    AppRun run({});
    ASSERT_TRUE(openNewProject(run));
    ListeningController simulated(QStringLiteral("5651"));
    const quint16 port = simulated.port();
    ASSERT_NE(port, 0) << "the simulated controller listens";
    TovikAppEngine& engine = *run.app->engine();
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
    const NodeKey key(7, QStringLiteral("5651"));
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 20000));

    NodeWatcher watcher(nodes);
    watcher.setNodeKey(key);
    ASSERT_TRUE(AppRun::waitUntil([&] { return watcher.nodeInfo().clockReceivedAt != 0; }, 20000));
    // A status report that came seconds after the first one the program read.
    const std::int64_t first = watcher.nodeInfo().clockReceivedAt;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return watcher.nodeInfo().clockReceivedAt >= first + 4000; }, 30000));
    const std::int64_t shown = watcher.nodeLocalTime().toSecsSinceEpoch();
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    EXPECT_LE(std::llabs(shown - now), 2)
        << "the controller's clock reads " << watcher.nodeLocalTimeText().toStdString();
    EXPECT_TRUE(watcher.isClockInSync(2));
}

} // namespace
