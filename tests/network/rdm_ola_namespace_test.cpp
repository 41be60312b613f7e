// RDM discovery against a real RDM implementation: OLA's daemon runs in a network namespace with
// its dummy device patched to an OLA universe, and the simulated controller in the same
// namespace relays the application's RDM requests onto it with OLA's own tools. The node
// controller here discovers the simulated controller, logs in, and the discovery run must find
// exactly the UIDs that ola_rdm_discover finds, with the device information and model texts that
// ola_rdm_get reads, and a start address set here must be the one OLA reads back. Needs root
// (olad itself runs as nobody, since it refuses root); without root the test skips.
#include "network/node_controller.h"
#include "network/node_rdm_universe_comms.h"
#include "network/rdm_device_discovery.h"

#include "protocols/network_interfaces.h"
#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"
#include "support/event_wait.h"
#include "support/ola_daemon.h"
#include "support/test_time_scale.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace RdmOlaNamespaceTesting {

constexpr int olaUniverse = 1;

QByteArray olaSalt()
{
    QByteArray salt;
    for (int i = 0; i < 30; ++i)
        salt.append(char(0x30 + i));
    return salt;
}

template <typename Condition> bool spinUntil(Condition condition, int milliseconds = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < scaledTimeout(milliseconds))
        processEventsWaiting(50);
    return condition();
}

std::set<QString> uidLines(const QByteArray& output)
{
    std::set<QString> uids;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.trimmed().isEmpty())
            uids.insert(QString::fromLatin1(line.trimmed()));
    }
    return uids;
}

QString uidText(const Rdm::DeviceId& uid)
{
    return Rdm::uidToString(uid);
}

TEST(RdmOlaNamespace, DiscoveryFindsOlasRespondersAndReaddressesThem)
{
    NetworkScopeGuard everywhere{NetworkScope::All};
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    NetworkInterfaces::clear();
    NetworkInterfaces::refresh();
    OlaDaemon ola(network, olaUniverse);
    ASSERT_TRUE(ola.isReady()) << ola.errors().toStdString();
    auto simulated = network.startInSecond(
        QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
        {QStringLiteral("--serial"), QStringLiteral("5252"), QStringLiteral("--version"),
         QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
         QStringLiteral("--rights"), QStringLiteral("0"), QStringLiteral("--user"),
         QStringLiteral("admin:secret:4"), QStringLiteral("--salt"),
         QString::fromLatin1(olaSalt().toHex()), QStringLiteral("--rdm-ola"),
         QString::number(olaUniverse)});
    ASSERT_TRUE(simulated->waitForReadyRead(scaledTimeout(20000)))
        << simulated->readAllStandardError().toStdString();

    NodeController controller;
    controller.setLoginSaltSource(olaSalt);
    const NodeKey key(7, QStringLiteral("5252"));
    controller.start();
    ASSERT_TRUE(spinUntil([&] { return controller.isConnected(key); }));
    ASSERT_EQ(controller.login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);

    auto comms = std::make_shared<NodeRdmUniverseComms>(controller);
    comms->universeKey.kind = 1;
    comms->universeKey.value = 0;
    comms->setNode(key.deviceType, key.serial);
    RdmDeviceDiscovery discovery;
    discovery.setCommsInterface(comms);
    ASSERT_EQ(discovery.status(), RdmDeviceDiscovery::Ready);
    std::vector<Rdm::DeviceInfo> found;
    QObject::connect(&discovery, &RdmDeviceDiscovery::deviceDiscovered,
                     [&](const Rdm::DeviceInfo& info) { found.push_back(info); });
    QSignalSpy models(comms.get(), &RdmUniverseCommsInterface::deviceModelDescriptionChanged);
    discovery.startDiscovery();
    ASSERT_EQ(discovery.status(), RdmDeviceDiscovery::Discovering);
    ASSERT_TRUE(spinUntil([&] { return discovery.status() == RdmDeviceDiscovery::Ready; }));

    std::set<QString> uids;
    for (const Rdm::DeviceInfo& info : found)
        uids.insert(uidText(info.uid));
    const std::set<QString> olaUids = uidLines(
        ola.run(QStringLiteral("ola_rdm_discover"),
                {QStringLiteral("-u"), QString::number(olaUniverse), QStringLiteral("--full")}));
    ASSERT_GE(olaUids.size(), 3u);
    EXPECT_EQ(uids, olaUids);
    ASSERT_TRUE(spinUntil([&] { return std::size_t(models.count()) >= found.size(); }));

    const Rdm::DeviceInfo* readdressed = nullptr;
    for (const Rdm::DeviceInfo& info : found) {
        SCOPED_TRACE(uidText(info.uid).toStdString());
        const QStringList uid{QStringLiteral("-u"), QString::number(olaUniverse),
                              QStringLiteral("--uid"), uidText(info.uid)};
        const auto fields = OlaDaemon::fieldsOf(ola.run(
            QStringLiteral("ola_rdm_get"), uid + QStringList{QStringLiteral("device_info")}));
        EXPECT_EQ(fields.at(QStringLiteral("DMX Footprint")).toUInt(), info.footprint);
        EXPECT_EQ(fields.at(QStringLiteral("Current Personality")).toUInt(), info.personality);
        EXPECT_EQ(fields.at(QStringLiteral("Personality Count")).toUInt(), info.personalityCount);
        EXPECT_EQ(fields.at(QStringLiteral("Device Model")).toUInt(), info.model);
        const unsigned start = fields.at(QStringLiteral("DMX Start Address")).toUInt();
        EXPECT_EQ(start > 512 ? 0xFFFFu : start, info.startAddress);
        const QString model = QString::fromLatin1(
            ola.run(QStringLiteral("ola_rdm_get"),
                    uid + QStringList{QStringLiteral("device_model_description")})
                .trimmed());
        EXPECT_EQ(comms->modelDescription(Rdm::DeviceVariant(info)), model);
        std::printf("responder %s model %u \"%s\" personality %u of %u footprint %u start %u\n",
                    qPrintable(uidText(info.uid)), info.model, qPrintable(model), info.personality,
                    info.personalityCount, info.footprint, info.startAddress);
        for (unsigned personality = 1; personality <= info.personalityCount; ++personality)
            std::printf(
                "  personality %u \"%s\"\n", personality,
                qPrintable(comms->personalityDescription(Rdm::DeviceVariant(info), personality)));
        if (!readdressed && info.footprint > 0)
            readdressed = &info;
    }
    std::fflush(stdout);

    // Channel 19, 0-based, is RDM address 20 on the device.
    ASSERT_NE(readdressed, nullptr);
    EXPECT_TRUE(comms->setStartAddress(readdressed->uid, 19));
    const QStringList address{QStringLiteral("-u"), QString::number(olaUniverse),
                              QStringLiteral("--uid"), uidText(readdressed->uid),
                              QStringLiteral("dmx_start_address")};
    QString read;
    EXPECT_TRUE(spinUntil([&] {
        read = OlaDaemon::fieldsOf(ola.run(QStringLiteral("ola_rdm_get"), address))
                   .at(QStringLiteral("DMX Address"));
        return read == QStringLiteral("20");
    })) << read.toStdString();

    controller.stop();
    stopCapture(*simulated);
    const QByteArray printed = simulated->readAllStandardOutput();
    EXPECT_TRUE(printed.contains("rdm 0 1")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("rdm 3")) << printed.toStdString();
    NetworkInterfaces::clear();
}

} // namespace RdmOlaNamespaceTesting
