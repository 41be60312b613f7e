#include "simulated_controller.h"

#include "ola_rdm_relay.h"
#include "uploaded_project.h"

#include "network/message/device_payloads.h"
#include "network/message/discovery_datagram.h"
#include "network/message/net_message_stream.h"
#include "network/message/output_payloads.h"
#include "network/message/session_payloads.h"
#include "network/message/status_payloads.h"
#include "network/message/transfer_payloads.h"

#include "protocols/device_types.h"
#include "protocols/ipv4.h"
#include "protocols/login_digest.h"
#include "zelkor_core/software_version.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QNetworkAddressEntry>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <QUdpSocket>
#include <algorithm>

#include <array>
#include <climits>
#include <utility>

namespace {

const QHostAddress discoveryGroup(quint32(0xEFC02607));
constexpr quint16 discoveryPort = 38007;
constexpr int answerTtl = 16;
constexpr int md5Size = 16;
// The acknowledgement of a firmware image that does not check out (a refusal, result 3).
constexpr std::uint64_t firmwareRejectedAck = 0x7FFFFFFFFFFFFFA0ull;
// The STATUS flags a settings change sets: DHCP, watchdog, clock from SNTP.
constexpr std::uint32_t adoptedStatusFlags = 0x1 | 0x2 | 0x8;
// STATUS: a project is present.
constexpr std::uint32_t runningProjectFlag = 0x100000;

QString item(const QString& key, const QString& value)
{
    return QLatin1Char('(') + key + QLatin1Char('=') + value + QLatin1Char(')');
}

quint32 netmaskOf(int prefixLength)
{
    return prefixLength <= 0    ? 0
           : prefixLength >= 32 ? 0xFFFFFFFFu
                                : ~((1u << (32 - prefixLength)) - 1);
}

} // namespace

SimulatedController::SimulatedController(const Identity& identity, QObject* parent)
    : QObject(parent), m_identity(identity), m_smallDevice(isSmallDeviceKind(identity.type)),
      m_clockOffset(identity.clockOffset)
{
    if (m_identity.rdmOlaUniverse >= 0)
        m_olaRelay = new OlaRdmRelay(m_identity.rdmOlaUniverse, this);
    for (const Identity::DaliLine& line : m_identity.daliLines) {
        const DaliLineKey key(line.type, line.number, line.line);
        m_daliBuses[key] = SimulatedDaliBus(line.devices, line.script, line.seed);
        m_damagedDaliEvents[key] = line.damagedEvents;
    }
}

SimulatedDaliBus* SimulatedController::daliBus(std::uint8_t type, std::uint8_t number,
                                               std::uint8_t line)
{
    const auto found = m_daliBuses.find(std::make_tuple(type, number, line));
    return found == m_daliBuses.end() ? nullptr : &found->second;
}

SimulatedController::~SimulatedController() = default;

QString SimulatedController::beaconText(int which) const
{
    QString serial = m_identity.serial;
    bool numeric = false;
    const qulonglong first = serial.toULongLong(&numeric);
    if (numeric && which > 0)
        serial = QString::number(first + qulonglong(which));
    QStringList items{item(QStringLiteral("type"), m_identity.type),
                      item(QStringLiteral("serial"), serial),
                      item(QStringLiteral("version"), m_identity.version),
                      item(QStringLiteral("port"), QString::number(m_identity.port))};
    if (!m_identity.subnet.isEmpty())
        items << item(QStringLiteral("subnet"), m_identity.subnet);
    if (m_identity.patchCapacity)
        items << item(QStringLiteral("patchCapacity"), QString::number(*m_identity.patchCapacity));
    if (!m_identity.web.isEmpty())
        items << item(QStringLiteral("web"), m_identity.web);
    if (!m_identity.multicastKey.isEmpty())
        items << item(QStringLiteral("multicastKey"), m_identity.multicastKey);
    if (!m_adoptedAddress.isEmpty())
        items << item(QStringLiteral("ipv4"), m_adoptedAddress);
    if (m_identity.uninitialised)
        items << item(QStringLiteral("uninitialised"), QStringLiteral("yes"));
    if (m_identity.wheel)
        items << item(QStringLiteral("wheel"), QString::number(*m_identity.wheel));
    return items.join(QLatin1Char(','));
}

bool SimulatedController::isRemoteDeviceKind(const QString& type)
{
    return DeviceTypes::isRemoteDevice(DeviceTypes::parseTypeCode(type));
}

bool SimulatedController::isSmallDeviceKind(const QString& type)
{
    return DeviceTypes::isIoRemote(DeviceTypes::parseTypeCode(type));
}

bool SimulatedController::start(const QHostAddress& address, int prefixLength)
{
    stop();
    QNetworkInterface found;
    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : candidate.addressEntries()) {
            if (entry.ip() == address)
                found = candidate;
        }
    }
    m_socket = new QUdpSocket(this);
    const bool bound =
        m_socket->bind(QHostAddress::AnyIPv4, discoveryPort,
                       QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    if (!bound || !found.isValid() || !m_socket->joinMulticastGroup(discoveryGroup, found)) {
        stop();
        return false;
    }
    m_socket->setSocketOption(QAbstractSocket::MulticastTtlOption, answerTtl);
    m_socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);
    m_socket->setMulticastInterface(found);
    m_address = address;
    m_netmask = netmaskOf(prefixLength);
    m_prefixLength = prefixLength;
    m_listenOnly = false;
    if (!openServer(QHostAddress::AnyIPv4, m_identity.port) || !openNodePort(found)) {
        stop();
        return false;
    }
    connect(m_socket, &QUdpSocket::readyRead, this, &SimulatedController::readRequests);
    return true;
}

bool SimulatedController::openServer(const QHostAddress& address, quint16 port)
{
    m_server = new QTcpServer(this);
    if (!m_server->listen(address, port))
        return false;
    connect(m_server, &QTcpServer::newConnection, this, &SimulatedController::acceptSession);
    return true;
}

bool SimulatedController::listenForSessions(const QHostAddress& address)
{
    stop();
    m_address = address;
    m_listenOnly = true;
    if (openServer(address, m_identity.port))
        return true;
    stop();
    return false;
}

quint16 SimulatedController::sessionPort() const
{
    return m_server ? m_server->serverPort() : 0;
}

QNetworkAddressEntry SimulatedController::firstInterfaceAddress()
{
    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces()) {
        // Only the multicast flag: a link that has just been set up may not say so yet.
        if (!candidate.flags().testFlag(QNetworkInterface::CanMulticast))
            continue;
        for (const QNetworkAddressEntry& entry : candidate.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.ip().isLoopback())
                return entry;
        }
    }
    return QNetworkAddressEntry();
}

bool SimulatedController::startOnFirstInterface()
{
    const QNetworkAddressEntry entry = firstInterfaceAddress();
    return !entry.ip().isNull() && start(entry.ip(), entry.prefixLength());
}

std::int64_t SimulatedController::reportedClock() const
{
    if (!m_clockOffset)
        return m_identity.status.clockSeconds;
    return QDateTime::currentSecsSinceEpoch() + *m_clockOffset;
}

void SimulatedController::stop()
{
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
    if (m_nodeSocket) {
        m_nodeSocket->close();
        m_nodeSocket->deleteLater();
        m_nodeSocket = nullptr;
    }
    if (m_socket) {
        m_socket->close();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void SimulatedController::readRequests()
{
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram(2048);
        const QByteArray bytes = datagram.data();
        if (!NetMessage::isValidDiscoveryDatagram(bytes.size(), bytes.constData()) ||
            bytes.at(1) != 1)
            continue;
        answer(datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void SimulatedController::answer(const QHostAddress& requester, quint16 port)
{
    const std::pair<QHostAddress, quint16> heard(requester, port);
    if (std::find(m_requesters.begin(), m_requesters.end(), heard) == m_requesters.end())
        m_requesters.push_back(heard);
    sendBeacons(requester, port);
    ++m_answered;
    emit requestAnswered(requester, port);
}

void SimulatedController::announce()
{
    for (const auto& [requester, port] : m_requesters)
        sendBeacons(requester, port);
}

void SimulatedController::sendBeacons(const QHostAddress& requester, quint16 port)
{
    if (!m_socket)
        return;
    // A requester in our own subnet hears us directly; any other hears us on the group.
    const quint32 subnet = m_address.toIPv4Address() & m_netmask;
    const bool local =
        (QHostAddress(requester.toIPv4Address()).toIPv4Address() & m_netmask) == subnet;
    const QHostAddress target = local ? requester : discoveryGroup;
    for (int i = 0; i < std::max(1, m_identity.count); ++i) {
        const QByteArray reply = NetMessage::buildDiscoveryReply(beaconText(i));
        if (!reply.isEmpty())
            m_socket->writeDatagram(reply, target, port);
    }
}

NetMessage::InfoRecord SimulatedController::infoRecord() const
{
    NetMessage::InfoRecord info;
    info.deviceType = DeviceTypes::parseTypeCode(m_identity.type);
    info.serial = m_identity.serial;
    const SoftwareVersion version = SoftwareVersion::parse(m_identity.version);
    info.version = {version.major, version.minor, version.patch, version.release};
    info.subnetPrefix = std::uint16_t(m_identity.subnet.toUInt());
    info.initialised = !m_identity.uninitialised;
    return info;
}

void SimulatedController::acceptSession()
{
    while (m_server && m_server->hasPendingConnections()) {
        QTcpSocket* session = m_server->nextPendingConnection();
        session->setProperty("received", 0);
        session->setProperty("rights", m_identity.rights);
        connect(session, &QTcpSocket::readyRead, this, [this, session] { readSession(session); });
        connect(session, &QTcpSocket::disconnected, session, &QObject::deleteLater);
        // A remote device's session is ready as it opens.
        if (m_identity.silent || isRemoteDeviceKind(m_identity.type))
            continue;
        NetMessage::Buffer buffer;
        session->write(buffer.data(), NetMessage::buildAuthSessionInfo(buffer, m_identity.rights,
                                                                       m_identity.sessionKey));
        if (m_identity.cloudState >= 0)
            session->write(buffer.data(), NetMessage::buildCloudState(
                                              buffer, std::uint8_t(m_identity.cloudState)));
    }
}

void SimulatedController::readSession(QTcpSocket* session)
{
    int received = session->property("received").toInt();
    QByteArray pending = session->property("pending").toByteArray();
    while (session->bytesAvailable() > 0) {
        const auto message = NetMessage::readStreamMessage(session, received, pending);
        if (!message)
            continue;
        m_received.push_back(message->type());
        emit messageReceived(message->type());
        answerMessage(session, *message);
    }
    session->setProperty("received", received);
    session->setProperty("pending", pending);
}

QByteArray SimulatedController::statusMessage() const
{
    NetMessage::LargeBuffer status;
    NodeStatus reported = m_identity.status;
    // Its patch capacity, as in its beacon.
    reported.secondStatusWord = m_identity.patchCapacity.value_or(0);
    for (const Identity::Account& account : m_identity.accounts)
        reported.userAccounts[account.name] = account.rights;
    reported.guestRights = m_identity.guestRights;
    reported.clockSeconds = reportedClock();
    reported.attachedDevices = m_identity.attachedDevices;
    const int length = NetMessage::buildStatus(status, reported);
    return QByteArray(status.data(), length);
}

void SimulatedController::answerMessage(QTcpSocket* session, const NetMessage::Message& message)
{
    NetMessage::Buffer buffer;
    switch (message.type()) {
    case NetMessage::STATUS_REQUEST: {
        const int delay = m_identity.statusDelayMilliseconds;
        if (delay == 0)
            session->write(statusMessage());
        else if (delay > 0)
            QTimer::singleShot(delay, session,
                               [this, session] { session->write(statusMessage()); });
        break;
    }
    case NetMessage::INFO_REQUEST:
        session->write(buffer.data(), NetMessage::buildInfo(buffer, infoRecord()));
        break;
    case NetMessage::TRANSFER_START:
    case NetMessage::TRANSFER_DATA:
        receiveUpload(session, message);
        break;
    case NetMessage::PROJECT_DOWNLOAD_REQUEST:
        m_recorded.downloadFlags.push_back(message.u8(12));
        sendDownload(session, true);
        break;
    case NetMessage::OVERRIDE_DOWNLOAD_REQUEST:
        sendDownload(session);
        break;
    case NetMessage::RESOURCE_LIST_REQUEST:
        sendResourceList(session);
        break;
    case NetMessage::AUTHENTICATION:
        if (NetMessage::authSubCode(message) == NetMessage::AUTH_LOGIN) {
            answerLogin(session, message);
        } else if (NetMessage::authSubCode(message) == NetMessage::AUTH_SET_PASSWORD) {
            m_recorded.setPasswords.push_back(QByteArray(message.data(), message.size()));
            const bool accepted = resultCode(session, NetMessage::AUTHENTICATION, false) == 0;
            answerResult(session, NetMessage::AUTHENTICATION, false);
            if (accepted)
                adoptSecurity(message);
        }
        break;
    case NetMessage::USER_EDIT: {
        const auto edit = NetMessage::readUserEdit(message);
        if (edit)
            m_recorded.userEdits.push_back(*edit);
        const bool accepted = resultCode(session, message.type(), true) == 0;
        answerResult(session, message.type(), true);
        if (accepted && edit)
            adoptUserEdit(*edit);
        break;
    }
    case NetMessage::SET_CLOCK:
        setClock(session, message);
        break;
    case NetMessage::SET_CONFIGURATION: {
        m_recorded.configurations.push_back(QByteArray(message.data(), message.size()));
        const bool accepted = resultCode(session, message.type(), true) == 0;
        answerResult(session, message.type(), true);
        if (accepted)
            adoptConfiguration(message);
        break;
    }
    case NetMessage::PROVISION_KEY: {
        // The key's big-endian length at byte 12, its bytes from byte 16.
        constexpr int keyStart = 16;
        const auto* bytes = reinterpret_cast<const unsigned char*>(message.data());
        int length = -1;
        if (message.size() >= keyStart)
            length = int((std::uint32_t(bytes[12]) << 24) | (std::uint32_t(bytes[13]) << 16) |
                         (std::uint32_t(bytes[14]) << 8) | std::uint32_t(bytes[15]));
        m_recorded.deviceKeys.emplace_back(
            length, message.size() > keyStart
                        ? QByteArray(message.data() + keyStart, int(message.size()) - keyStart)
                        : QByteArray());
        answerResult(session, message.type(), false);
        break;
    }
    case NetMessage::CLOUD_RELEASE:
        answerResult(session, message.type(), false);
        break;
    case NetMessage::LIVE_OUTPUT:
        ++m_recorded.liveOutputCount;
        if (m_identity.keepLiveOutput)
            m_recorded.liveOutput.push_back(QByteArray(message.data(), message.size()));
        emit liveOutputReceived(message.size());
        emit liveOutputBytes(QByteArray(message.data(), message.size()));
        break;
    case NetMessage::DALI:
        m_recorded.dali.push_back(QByteArray(message.data(), message.size()));
        answerDali(session, message);
        break;
    case NetMessage::IDENTIFY:
        m_recorded.identify.push_back(NetMessage::identifyOn(message));
        emit identifyReceived(NetMessage::identifyOn(message));
        break;
    case NetMessage::RDM:
        answerRdm(session, message);
        break;
    case NetMessage::LOG:
        if (NetMessage::logOperation(message) == NetMessage::LOG_START) {
            m_recorded.logStreaming = true;
            for (const QByteArray& record : m_identity.log)
                session->write(buffer.data(), NetMessage::buildLogText(buffer, record.constData(),
                                                                       int(record.size())));
        } else if (NetMessage::logOperation(message) == NetMessage::LOG_CLEAR) {
            ++m_recorded.logClears;
            m_identity.log.clear();
            emit logCleared();
        } else if (NetMessage::logOperation(message) == NetMessage::LOG_STOP)
            m_recorded.logStreaming = false;
        break;
    case NetMessage::FORMAT_STORAGE:
        formatStorage();
        break;
    case NetMessage::DISPLAY_SETTINGS_REQUEST:
        session->write(buffer.data(), NetMessage::buildDisplaySettings(
                                          buffer, DeviceTypes::parseTypeCode(m_identity.type),
                                          m_identity.displaySettings));
        break;
    default:
        break;
    }
}

void SimulatedController::receiveUpload(QTcpSocket* session, const NetMessage::Message& message)
{
    const QByteArray data = NetMessage::transferData(message);
    if (message.type() == NetMessage::TRANSFER_START) {
        m_uploaded.clear();
        m_uploadTotal = NetMessage::transferValue(message);
        m_uploadStream = std::uint8_t(NetMessage::transferStream(message));
        m_nextAck = 0;
    }
    const qsizetype before = m_uploaded.size();
    m_uploaded += data;
    const bool complete = std::uint64_t(m_uploaded.size()) >= m_uploadTotal;
    const bool completedNow = complete && std::uint64_t(before) < m_uploadTotal;
    if (completedNow) {
        emit uploadCompleted(m_uploadStream, qint64(m_uploadTotal));
        if (m_uploadStream == NetMessage::PROJECT_STREAM)
            installUploadedProject();
    }
    if (m_identity.uploadSilent)
        return;
    NetMessage::Buffer buffer;
    const bool small = m_smallDevice;
    if (completedNow && m_uploadStream == NetMessage::FIRMWARE_STREAM && m_identity.rebootMs >= 0) {
        if (!small && !firmwareTrailerMatches()) {
            session->write(buffer.data(), NetMessage::buildTransferAck(buffer, m_uploadStream,
                                                                       firmwareRejectedAck));
            return;
        }
        session->write(
            buffer.data(),
            NetMessage::buildTransferAck(buffer, m_uploadStream, std::uint64_t(m_uploaded.size())));
        session->flush();
        emit firmwareReloaded(qint64(m_uploadTotal));
        reboot();
        return;
    }
    if (m_nextAck < m_identity.acks.size()) {
        sendUploadAck(session, m_identity.acks[m_nextAck++]);
        return;
    }
    // A small device's sender keeps at most 1024 bytes unacknowledged: every chunk is.
    const qsizetype window =
        std::max(1, small ? std::min(m_identity.ackWindow, 512) : m_identity.ackWindow);
    if (complete || m_uploaded.size() / window > before / window)
        sendUploadAck(session, std::uint64_t(m_uploaded.size()));
}

void SimulatedController::sendUploadAck(QTcpSocket* session, std::uint64_t value)
{
    NetMessage::Buffer buffer;
    const int length = NetMessage::buildTransferAck(buffer, m_uploadStream, value);
    if (m_identity.ackDelayMilliseconds <= 0) {
        session->write(buffer.data(), length);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    m_lastAckAt =
        std::max(now, m_lastAckAt) + std::chrono::milliseconds(m_identity.ackDelayMilliseconds);
    const QByteArray bytes(buffer.data(), length);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(m_lastAckAt - now);
    QTimer::singleShot(int(wait.count()), session, [session, bytes] { session->write(bytes); });
}

void SimulatedController::installUploadedProject()
{
    const std::optional<UploadedProject> project = readUploadedProject(m_uploaded);
    if (!project) {
        emit uploadUnreadable();
        return;
    }
    m_identity.status.statusFlags |= runningProjectFlag;
    m_identity.status.projectUuid = project->uuid;
    m_identity.status.projectRevision = project->revision;
    m_identity.status.projectText = project->name;
    // A project download serves what the upload sent, byte for byte; an override download
    // keeps serving what it served before.
    if (!m_identity.overrideDownload)
        m_identity.overrideDownload = m_identity.download;
    m_identity.download = m_uploaded;
    emit projectInstalled(project->uuid);
}

void SimulatedController::sendDownload(QTcpSocket* session, bool project)
{
    constexpr int chunk = 1024;
    const qint64 stall = project ? m_identity.downloadStallAfter : m_identity.overrideStallAfter;
    const qint64 drop = project ? m_identity.downloadDropAfter : -1;
    const qint64 cut = stall >= 0 ? stall : drop;
    const QByteArray& served = !project && m_identity.overrideDownload
                                   ? *m_identity.overrideDownload
                                   : m_identity.download;
    const QByteArray bytes = cut >= 0 ? served.left(int(std::min<qint64>(cut, INT_MAX))) : served;
    NetMessage::Buffer buffer;
    for (int offset = 0; offset < bytes.size(); offset += chunk)
        session->write(buffer.data(),
                       NetMessage::buildTransferData(buffer, 1, std::uint64_t(offset),
                                                     bytes.constData() + offset,
                                                     std::min(chunk, int(bytes.size()) - offset)));
    if (stall >= 0)
        return;
    if (drop >= 0) {
        session->flush();
        session->disconnectFromHost();
        return;
    }
    session->write(buffer.data(), NetMessage::buildTransferData(
                                      buffer, 1, std::uint64_t(bytes.size()), nullptr, 0));
}

void SimulatedController::sendResourceList(QTcpSocket* session)
{
    NetMessage::Buffer buffer;
    auto next = m_identity.resources.cbegin();
    do {
        session->write(buffer.data(),
                       NetMessage::buildResourceList(buffer, next, m_identity.resources.cend()));
    } while (next != m_identity.resources.cend());
}

std::uint32_t SimulatedController::checkLogin(const NetMessage::Message& message,
                                              std::uint32_t number)
{
    const QString user = NetMessage::authUserName(message);
    const QByteArray digest = NetMessage::authDigest(message);
    std::uint32_t rights = m_identity.guestRights;
    bool accepted = false;
    for (const Identity::Account& account : m_identity.accounts) {
        const QByteArray expected =
            account.passwordDigest.isEmpty()
                ? loginDigest(account.password, number, m_identity.salt)
                : challengeDigest(account.passwordDigest, number, m_identity.salt);
        if (account.name == user && !expected.isEmpty() && expected == digest) {
            rights = account.rights;
            accepted = true;
        }
    }
    m_recorded.logins.emplace_back(user, accepted);
    emit loginChecked(user, accepted);
    return rights;
}

bool SimulatedController::openNodePort(const QNetworkInterface& interface)
{
    static const QHostAddress nodeGroup(quint32(0xEFC02608));
    m_nodeSocket = new QUdpSocket(this);
    if (!m_nodeSocket->bind(QHostAddress::AnyIPv4, m_identity.port,
                            QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint) ||
        !m_nodeSocket->joinMulticastGroup(nodeGroup, interface))
        return false;
    connect(m_nodeSocket, &QUdpSocket::readyRead, this, &SimulatedController::readNodeDatagrams);
    return true;
}

void SimulatedController::readNodeDatagrams()
{
    const NetMessage::Subject self{DeviceTypes::parseTypeCode(m_identity.type), m_identity.serial};
    while (m_nodeSocket && m_nodeSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_nodeSocket->receiveDatagram(2048);
        const QByteArray bytes = datagram.data();
        if (!NetMessage::acceptDatagram(bytes.constData(), bytes.size()))
            continue;
        const NetMessage::Message message(bytes.constData(), int(bytes.size()));
        NetMessage::Buffer buffer;
        // A touch station's display settings come to its own address.
        if (answerDisplayDatagram(message, datagram.senderAddress(),
                                  quint16(datagram.senderPort())))
            continue;
        if (NetMessage::subjectDeviceType(message) != self.deviceType ||
            NetMessage::subjectSerial(message) != self.serial)
            continue;
        m_received.push_back(message.type());
        emit messageReceived(message.type());
        int length = 0;
        bool securityAccepted = false;
        if (message.type() == NetMessage::AUTHENTICATION &&
            NetMessage::authSubCode(message) == NetMessage::AUTH_LOGIN) {
            const std::uint32_t rights = checkLogin(message, m_identity.multicastKey.toUInt());
            length = NetMessage::buildAuthLoginResult(buffer, rights);
        } else if (message.type() == NetMessage::AUTHENTICATION &&
                   NetMessage::authSubCode(message) == NetMessage::AUTH_SET_PASSWORD) {
            // A new controller on another network is initialised by datagram.
            m_recorded.setPasswords.push_back(bytes);
            const std::uint32_t code = resultCode(nullptr, NetMessage::AUTHENTICATION, false);
            length = NetMessage::buildResult(buffer, NetMessage::AUTHENTICATION, code);
            securityAccepted = code == 0;
        } else if (message.type() == NetMessage::SET_ADDRESS) {
            // Answered as the settings change it is.
            length = NetMessage::buildResult(buffer, NetMessage::SET_CONFIGURATION, 0);
        }
        if (length > 0)
            m_nodeSocket->writeDatagram(buffer.data(), length, datagram.senderAddress(),
                                        quint16(datagram.senderPort()));
        if (securityAccepted)
            adoptSecurity(message);
        if (const auto values = NetMessage::readSetAddress(message))
            adoptAddress(values->flags, values->address, values->netmask, values->gateway);
    }
}

bool SimulatedController::answerDisplayDatagram(const NetMessage::Message& message,
                                                const QHostAddress& sender, quint16 port)
{
    NetMessage::Buffer buffer;
    if (message.type() == NetMessage::DISPLAY_SETTINGS_REQUEST) {
        const int length = NetMessage::buildDisplaySettings(
            buffer, DeviceTypes::parseTypeCode(m_identity.type), m_identity.displaySettings);
        m_nodeSocket->writeDatagram(buffer.data(), length, sender, port);
        return true;
    }
    if (message.type() != NetMessage::DISPLAY_SETTINGS)
        return false;
    constexpr int recordOffset = 13;
    constexpr int recordLength = 7;
    emit displaySettingsReceived(message.bytes(recordOffset, recordLength));
    const std::uint32_t code = resultCode(nullptr, message.type(), false);
    DisplaySettings settings;
    if (code == 0 && NetMessage::readDisplaySettings(message, settings))
        m_identity.displaySettings = settings;
    const QByteArray answer(buffer.data(), NetMessage::buildResult(buffer, message.type(), code));
    const auto delay = m_identity.answerDelays.find(message.type());
    const int milliseconds = delay == m_identity.answerDelays.end() ? 0 : delay->second;
    if (milliseconds < 0)
        return true;
    const QPointer<QUdpSocket> socket(m_nodeSocket);
    QTimer::singleShot(milliseconds, this, [socket, answer, sender, port] {
        if (socket)
            socket->writeDatagram(answer, sender, port);
    });
    return true;
}

void SimulatedController::answerLogin(QTcpSocket* session, const NetMessage::Message& message)
{
    const std::uint32_t rights = checkLogin(message, m_identity.sessionKey);
    session->setProperty("rights", rights);
    NetMessage::Buffer buffer;
    answerLater(session, NetMessage::AUTHENTICATION,
                QByteArray(buffer.data(), NetMessage::buildAuthLoginResult(buffer, rights)));
    if ((rights & 0x4) && m_closedAfterLogin < m_identity.closesAfterLogin) {
        ++m_closedAfterLogin;
        // After the answer has gone out.
        QTimer::singleShot(200, session, [session] { session->disconnectFromHost(); });
    }
}

std::uint32_t SimulatedController::resultCode(const QTcpSocket* session, std::uint16_t type,
                                              bool admin) const
{
    constexpr std::uint32_t refused = 5;
    if (admin && !(session->property("rights").toUInt() & 0x4))
        return refused;
    const auto scripted = m_identity.resultCodes.find(type);
    return scripted == m_identity.resultCodes.end() ? 0 : scripted->second;
}

void SimulatedController::answerResult(QTcpSocket* session, std::uint16_t type, bool admin)
{
    NetMessage::Buffer buffer;
    answerLater(session, type,
                QByteArray(buffer.data(), NetMessage::buildResult(
                                              buffer, type, resultCode(session, type, admin))));
}

void SimulatedController::setClock(QTcpSocket* session, const NetMessage::Message& message)
{
    const DateTime clock = NetMessage::readSetClock(message);
    m_recorded.clocks.push_back(clock);
    const bool accepted = resultCode(session, message.type(), true) == 0;
    answerResult(session, message.type(), true);
    if (!accepted || !clock.isValid())
        return;
    // The message carries the controller's local time; STATUS reports UTC.
    const QDateTime local(QDate(2000 + clock.year, clock.month + 1, clock.day + 1),
                          QTime(clock.hour, clock.minute, clock.second), Qt::UTC);
    const std::int64_t utc =
        local.toSecsSinceEpoch() - std::int64_t(m_identity.status.utcOffsetMinutes) * 60;
    m_clockOffset = utc - QDateTime::currentSecsSinceEpoch();
}

void SimulatedController::answerLater(QTcpSocket* session, std::uint16_t type,
                                      const QByteArray& bytes)
{
    const auto delay = m_identity.answerDelays.find(type);
    if (delay == m_identity.answerDelays.end()) {
        session->write(bytes);
        return;
    }
    if (delay->second < 0)
        return;
    QTimer::singleShot(delay->second, session, [session, bytes] { session->write(bytes); });
}

void SimulatedController::answerRdm(QTcpSocket* session, const NetMessage::Message& message)
{
    RdmRequest request;
    request.operation = NetMessage::rdmOperation(message);
    request.universe.kind = message.be16(13);
    request.universe.value = message.be32(15);
    if (request.operation == NetMessage::RDM_DISCOVERY) {
        request.value = message.u8(19);
    } else {
        request.device.manufacturer = message.be16(19);
        request.device.subDevice = message.be16(21);
        request.device.device = message.be32(23);
        request.value =
            request.operation == NetMessage::RDM_IDENTIFY ? message.u8(27) : message.be16(27);
    }
    m_recorded.rdmOperations.push_back(request.operation);
    m_recorded.rdmRequests.push_back(request);
    emit rdmReceived(request.operation, request.value);
    if (m_olaRelay)
        relayRdm(session, request);
    else
        answerScriptedRdm(session, request);
}

void SimulatedController::relayRdm(QTcpSocket* session, const RdmRequest& request)
{
    switch (request.operation) {
    case NetMessage::RDM_DISCOVERY:
        if (request.value != 0) {
            const QPointer<QTcpSocket> target(session);
            m_olaRelay->discover(request.universe, [target](const QByteArray& message) {
                if (target)
                    target->write(message);
            });
        }
        break;
    case NetMessage::RDM_IDENTIFY:
        m_olaRelay->identify(request.device, request.value != 0);
        break;
    case NetMessage::RDM_START_ADDRESS:
        m_olaRelay->setStartAddress(request.device, request.value);
        break;
    case NetMessage::RDM_PERSONALITY:
        m_olaRelay->setPersonality(request.device, request.value);
        break;
    default:
        break;
    }
}

void SimulatedController::sendScriptedDiscovery(QTcpSocket* session,
                                                const Rdm::UniverseKey& universe)
{
    NetMessage::Buffer buffer;
    for (const Rdm::DeviceInfo& device : m_identity.rdmDevices)
        session->write(buffer.data(), NetMessage::buildRdmDevice(buffer, universe, device));
    Rdm::DeviceInfo end;
    end.uid.setBroadcast(Rdm::DeviceId::broadcastManufacturer);
    if (m_identity.rdmEndsDiscovery)
        session->write(buffer.data(), NetMessage::buildRdmDevice(buffer, universe, end));
    for (const NetMessage::RdmDescriptionReport& report : m_identity.rdmDescriptions)
        session->write(buffer.data(), NetMessage::buildRdmDescription(buffer, report));
}

void SimulatedController::answerScriptedRdm(QTcpSocket* session, const RdmRequest& request)
{
    switch (request.operation) {
    case NetMessage::RDM_DISCOVERY: {
        if (request.value == 0)
            break;
        const int silence = std::exchange(m_identity.rdmSilenceMilliseconds, 0);
        if (silence <= 0) {
            sendScriptedDiscovery(session, request.universe);
            break;
        }
        const QPointer<QTcpSocket> target(session);
        const Rdm::UniverseKey universe = request.universe;
        QTimer::singleShot(silence, this, [this, target, universe] {
            if (target)
                sendScriptedDiscovery(target, universe);
        });
        break;
    }
    case NetMessage::RDM_START_ADDRESS:
    case NetMessage::RDM_PERSONALITY:
        for (Rdm::DeviceInfo& device : m_identity.rdmDevices) {
            if (device.uid != request.device)
                continue;
            if (request.operation == NetMessage::RDM_START_ADDRESS)
                device.startAddress = std::uint16_t(request.value);
            else
                device.personality = std::uint8_t(request.value);
        }
        break;
    default:
        break;
    }
}

// A DALI message: the port at 12 and 13, the record from 14. A command record (kind 5) carries
// the frame word big-endian at record bytes 1-4 and the line at 5, and is answered on its bus
// with DEVICE_EVENTs of kind 6 (the word at 14, the answer at 18, whether one came at 19); a
// queued record (kind 6) with command 0 is a direct level (address kind at 1, address at 2, the
// level in the first data byte at 5, the line at 13).
void SimulatedController::answerDali(QTcpSocket* session, const NetMessage::Message& message)
{
    constexpr int record = 14;
    constexpr std::uint8_t commandRecord = 5;
    constexpr std::uint8_t queuedRecord = 6;
    if (!message.has(record, 1))
        return;
    const std::uint8_t type = message.u8(12);
    const std::uint8_t number = message.u8(13);
    const std::uint8_t kind = message.u8(record);
    if (kind == commandRecord && message.has(record + 1, 5)) {
        const std::uint32_t word = message.be32(record + 1);
        const std::uint8_t line = message.u8(record + 5);
        emit daliFrameReceived(type, number, line, word);
        SimulatedDaliBus* bus = daliBus(type, number, line);
        if (!bus)
            return;
        const std::vector<SimulatedDaliBus::Answer> answers = bus->forward(word);
        const auto& damaged = m_damagedDaliEvents[DaliLineKey(type, number, line)];
        const auto damage = damaged.find(long(bus->frames().size()) - 1);
        for (const SimulatedDaliBus::Answer& answer : answers) {
            std::array<char, NetMessage::DEVICE_EVENT_RECORD_SIZE> event{};
            event[0] = char(NetMessage::DEVICE_EVENT_UNIVERSE);
            for (int i = 0; i < 4; ++i)
                event[std::size_t(2 + i)] = char(answer.word >> (24 - 8 * i));
            event[6] = char(answer.value);
            event[7] = char(answer.answered ? 1 : 0);
            int length = 0;
            NetMessage::Buffer buffer;
            if (damage == damaged.end()) {
                length = NetMessage::buildDeviceEvent(buffer, event.data(), {}, {});
            } else if (damage->second == Identity::EventDamage::CutShort) {
                // The message ends before the answer byte at 18.
                NetMessage::buildDeviceEvent(buffer, event.data(), {}, {});
                length = 18;
                NetMessage::writeHeader(buffer, NetMessage::DEVICE_EVENT, length);
            } else {
                if (damage->second == Identity::EventDamage::OtherKind)
                    event[0] = char(NetMessage::DEVICE_EVENT_UNIVERSE + 1);
                else
                    event[8] = 1;
                length = NetMessage::buildDeviceEvent(buffer, event.data(), {}, {});
            }
            session->write(buffer.data(), length);
            emit daliAnswerSent(answer.word, answer.value, answer.answered);
        }
    } else if (kind == queuedRecord && message.has(record + 1, 13) && message.u8(record + 3) == 0) {
        const int addressKind = message.u8(record + 1);
        const std::uint8_t address = message.u8(record + 2);
        const std::uint8_t level = message.u8(record + 5);
        if (SimulatedDaliBus* bus = daliBus(type, number, message.u8(record + 13)))
            bus->setLevel(addressKind, address, level);
        emit daliLevelReceived(addressKind, address, level);
    }
}

void SimulatedController::adoptSecurity(const NetMessage::Message& message)
{
    const QString user = NetMessage::authUserName(message);
    m_identity.uninitialised = false;
    if (!user.isEmpty()) {
        Identity::Account account;
        account.name = user;
        account.rights = 0x7;
        account.passwordDigest = NetMessage::authDigest(message);
        m_identity.accounts.push_back(account);
    }
    announce();
    emit securityInitialised(user);
}

void SimulatedController::adoptUserEdit(const NetMessage::UserEdit& edit)
{
    std::vector<Identity::Account>& accounts = m_identity.accounts;
    const auto named = [&accounts](const QString& name) {
        return std::find_if(
            accounts.begin(), accounts.end(),
            [&name](const Identity::Account& account) { return account.name == name; });
    };
    switch (edit.operation) {
    case NetMessage::USER_ADD: {
        if (edit.userName.isEmpty())
            return;
        auto account = named(edit.userName);
        if (account == accounts.end())
            account = accounts.insert(accounts.end(), Identity::Account{edit.userName});
        account->rights = edit.rights.value_or(0);
        account->password.clear();
        account->passwordDigest = edit.passwordDigest.value_or(QByteArray());
        break;
    }
    case NetMessage::USER_REMOVE:
        accounts.erase(std::remove_if(accounts.begin(), accounts.end(),
                                      [&edit](const Identity::Account& account) {
                                          return account.name == edit.userName;
                                      }),
                       accounts.end());
        break;
    case NetMessage::USER_CHANGE: {
        const auto account = named(edit.userName);
        if (account == accounts.end())
            return;
        if (edit.newName && !edit.newName->isEmpty())
            account->name = *edit.newName;
        if (edit.rights)
            account->rights = *edit.rights;
        if (edit.passwordDigest) {
            account->password.clear();
            account->passwordDigest = *edit.passwordDigest;
        }
        break;
    }
    case NetMessage::USER_GUEST_RIGHTS:
        m_identity.guestRights = edit.rights.value_or(0);
        break;
    default:
        return;
    }
    emit userEditAdopted(edit.operation, edit.userName);
}

void SimulatedController::adoptAddress(std::uint32_t flags, std::uint32_t address,
                                       std::uint32_t netmask, std::uint32_t gateway)
{
    NodeStatus& status = m_identity.status;
    status.statusFlags = (status.statusFlags & ~adoptedStatusFlags) | (flags & adoptedStatusFlags);
    status.gateway = gateway;
    const int prefix = Ipv4::prefixLength(netmask);
    if (prefix <= 32) {
        m_identity.subnet = QString::number(prefix);
        m_netmask = netmaskOf(prefix);
        m_prefixLength = prefix;
    }
    if (address != 0)
        m_adoptedAddress = QHostAddress(address).toString();
    announce();
    emit configurationAdopted(prefix);
}

void SimulatedController::adoptConfiguration(const NetMessage::Message& message)
{
    // The layout buildSetConfiguration writes.
    if (!message.has(12, 45))
        return;
    NodeStatus& status = m_identity.status;
    status.sntpWord = message.be32(28);
    status.sntpServer = message.be32(32);
    status.sntpInterval = message.be32(36);
    status.logLevel = message.u8(48);
    status.dnsServer1 = message.be32(49);
    status.dnsServer2 = message.be32(53);
    adoptAddress(message.be32(12), message.be32(16), message.be32(20), message.be32(24));
}

bool SimulatedController::firmwareTrailerMatches() const
{
    if (m_uploaded.size() < md5Size)
        return false;
    const QByteArray image = m_uploaded.left(m_uploaded.size() - md5Size);
    return QCryptographicHash::hash(image, QCryptographicHash::Md5) == m_uploaded.right(md5Size);
}

void SimulatedController::formatStorage()
{
    m_identity.status.firstStatusByte = 0;
    emit storageFormatted();
    reboot(false);
}

void SimulatedController::reboot(bool firmwareReloaded)
{
    const quint16 sessionPort = this->sessionPort();
    // The sessions close once the last acknowledgement is out.
    if (m_server) {
        for (QTcpSocket* session : m_server->findChildren<QTcpSocket*>())
            session->disconnectFromHost();
    }
    QTimer::singleShot(0, this, [this, sessionPort, firmwareReloaded] {
        stop();
        QTimer::singleShot(std::max(0, m_identity.rebootMs), this,
                           [this, sessionPort, firmwareReloaded] {
                               if (firmwareReloaded)
                                   m_identity.version = m_identity.reloadVersion;
                               // A session side on a free port comes back on the port it had.
                               const bool opened = m_listenOnly ? openServer(m_address, sessionPort)
                                                                : start(m_address, m_prefixLength);
                               if (opened) {
                                   announce();
                                   emit rebooted();
                               }
                           });
    });
}
