// A touch station's display settings by datagram against the simulated controller program in a
// network namespace: the settings it reports reach the node table, and a new record is accepted
// and kept, refused with the station's code, or left unanswered (a time-out after the 3000 ms
// reply wait); the station prints every record it receives. Without root the namespace test
// skips.
#include "network/node_controller.h"

#include "model/display_settings.h"
#include "protocols/network_interfaces.h"
#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"
#include "support/event_wait.h"
#include "support/namespace_controller.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace StationDisplayNamespaceTesting {

struct DisplayAnswerCase
{
    const char* name;
    QStringList options;
    int code;
    bool kept;
    int atLeastMilliseconds;
};

} // namespace StationDisplayNamespaceTesting

using StationDisplayNamespaceTesting::DisplayAnswerCase;

TEST(StationDisplayNamespace, TheStationReportsAndAcceptsRefusesOrIgnoresNewSettings)
{
    NetworkScopeGuard everywhere{NetworkScope::All};
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    NetworkInterfaces::clear();
    NetworkInterfaces::refresh();
    const DisplayAnswerCase cases[] = {
        {"accepted", {}, 0, true, 0},
        {"refused", {QStringLiteral("--result"), QStringLiteral("63=5")}, 5, false, 0},
        // The reply wait is a coarse 3000 ms timer, which may end up to 5 % early.
        {"silent", {QStringLiteral("--delay"), QStringLiteral("63=-1")}, 1, false, 2500},
    };
    const QString serial = QStringLiteral("6262");
    const NodeKey key(111, serial);
    for (const DisplayAnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        NamespaceController station(
            network, QStringList{QStringLiteral("--type"), QStringLiteral("GNV5"),
                                 QStringLiteral("--serial"), serial, QStringLiteral("--version"),
                                 QStringLiteral("2.0.3"), QStringLiteral("--subnet"),
                                 QStringLiteral("24"), QStringLiteral("--display"),
                                 QStringLiteral("0,128,64,5,30")} +
                         c.options);
        ASSERT_TRUE(station.started()) << station.transcript();
        NodeController controller;
        controller.start();
        // The settings the station reports when asked, as the node table keeps them.
        DisplaySettings reported;
        reported.orientation = 0;
        reported.normalBrightness = 128;
        reported.inactiveBrightness = 64;
        reported.inactiveTimeout = 5;
        reported.offTimeout = 30;
        ASSERT_TRUE(eventsUntil(
            [&] {
                return controller.hasNode(key) &&
                       controller.getNodeInfo(key).displaySettings == reported;
            },
            20000))
            << station.transcript();

        DisplaySettings portrait = reported;
        portrait.orientation = 1;
        portrait.offTimeout = 1440;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(controller.setDisplaySettings(key, portrait), c.code);
        EXPECT_GE(timer.elapsed(), c.atLeastMilliseconds);
        EXPECT_EQ(controller.getNodeInfo(key).displaySettings, c.kept ? portrait : reported);
        // Orientation, the two brightness levels, then the two time-outs high byte first.
        EXPECT_TRUE(station.waitFor("display 018040000505a0")) << station.transcript();
        controller.stop();
    }
    NetworkInterfaces::clear();
}

// The option is checked before the station opens any port: the program ends at once.
TEST(StationDisplayOption, ADisplayOptionThatIsNotFiveNumbersInRangeIsRefused)
{
    for (const char* value : {"0,128,64,5", "0,256,64,5,30", "0,128,x,5,30", "0,1,1,1,65536"}) {
        SCOPED_TRACE(value);
        QProcess station;
        station.start(QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
                      {QStringLiteral("--type"), QStringLiteral("GNV5"), QStringLiteral("--display"),
                       QString::fromLatin1(value)});
        ASSERT_TRUE(station.waitForFinished(20000));
        EXPECT_EQ(station.exitCode(), 1);
        EXPECT_TRUE(station.readAllStandardError().contains("--display takes five numbers"));
    }
}
