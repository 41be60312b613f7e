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
#include "support/test_time_scale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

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

// OLA's daemon in the second namespace, as nobody, with a configuration of its own whose dummy
// plugin has one dummy responder, one dimmer and one moving light, its port patched to the
// universe.
class OlaDaemon
{
public:
    OlaDaemon(NamespacePair& network, int universe) : m_network(network)
    {
        if (!m_config.isValid() || !writeConfiguration()) {
            m_errors = QStringLiteral("no configuration folder");
            return;
        }
        m_olad = network.startInSecond(
            QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
             QStringLiteral("--clear-groups"), QStringLiteral("olad"), QStringLiteral("--no-http"),
             // Without a DNS-SD daemon olad's registration agent retries in a busy loop that
             // writes a warning a few microseconds apart and starves the tools' requests.
             QStringLiteral("--no-register-with-dns-sd"), QStringLiteral("--config-dir"),
             m_config.path()});
        int device = -1;
        const QRegularExpression dummy(QStringLiteral("Device (\\d+): Dummy Device"));
        spinUntil([&] {
            const QRegularExpressionMatch match =
                dummy.match(QString::fromLatin1(run(QStringLiteral("ola_dev_info"), {})));
            device = match.hasMatch() ? match.captured(1).toInt() : -1;
            return device >= 0 || m_olad->state() == QProcess::NotRunning;
        });
        if (device < 0) {
            m_errors = QString::fromLocal8Bit(m_olad->readAllStandardError());
            return;
        }
        run(QStringLiteral("ola_patch"),
            {QStringLiteral("-d"), QString::number(device), QStringLiteral("-p"),
             QStringLiteral("0"), QStringLiteral("-u"), QString::number(universe)});
        m_ready = m_lastExit == 0;
    }
    ~OlaDaemon()
    {
        if (m_olad)
            stopCapture(*m_olad);
    }
    OlaDaemon(const OlaDaemon&) = delete;
    OlaDaemon& operator=(const OlaDaemon&) = delete;

    bool isReady() const { return m_ready; }
    QString errors() const { return m_errors; }

    // One of OLA's tools in the second namespace; what it printed.
    QByteArray run(const QString& tool, const QStringList& arguments)
    {
        auto process = m_network.startInSecond(tool, arguments);
        if (!process->waitForFinished(scaledTimeout(20000))) {
            process->kill();
            process->waitForFinished();
        }
        m_lastExit = process->exitCode();
        return process->readAllStandardOutput();
    }

private:
    bool writeConfiguration()
    {
        QFile::setPermissions(m_config.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther);
        QFile file(QDir(m_config.path()).filePath(QStringLiteral("ola-dummy.conf")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("enabled = true\n"
                   "dummy_device_count = 1\n"
                   "dimmer_count = 1\n"
                   "moving_light_count = 1\n"
                   "ack_timer_count = 0\n"
                   "advanced_dimmer_count = 0\n"
                   "dimmer_subdevice_count = 0\n"
                   "network_device_count = 0\n"
                   "sensor_device_count = 0\n");
        file.close();
        return QFile::setPermissions(file.fileName(),
                                     QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther);
    }

    NamespacePair& m_network;
    QTemporaryDir m_config;
    std::unique_ptr<QProcess> m_olad;
    bool m_ready = false;
    int m_lastExit = -1;
    QString m_errors;
};

std::set<QString> uidLines(const QByteArray& output)
{
    std::set<QString> uids;
    for (const QByteArray& line : output.split('\n')) {
        if (!line.trimmed().isEmpty())
            uids.insert(QString::fromLatin1(line.trimmed()));
    }
    return uids;
}

// The "Key: value" lines of ola_rdm_get's answer.
std::map<QString, QString> fieldsOf(const QByteArray& output)
{
    std::map<QString, QString> fields;
    for (const QByteArray& line : output.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0)
            fields[QString::fromLatin1(line.left(colon).trimmed())] =
                QString::fromLatin1(line.mid(colon + 1).trimmed());
    }
    return fields;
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
        const auto fields = fieldsOf(ola.run(QStringLiteral("ola_rdm_get"),
                                             uid + QStringList{QStringLiteral("device_info")}));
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
        read = fieldsOf(ola.run(QStringLiteral("ola_rdm_get"), address))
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
