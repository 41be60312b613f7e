#include "network/node_entry.h"

#include "network/message/net_message_stream.h"
#include "network/message/session_payloads.h"
#include "network/message/status_payloads.h"
#include "network/message/transfer_payloads.h"
#include "protocols/network_scope.h"
#include "zelkor_core/logging.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QIODevice>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int firmwareDigestSize = 16;
constexpr unsigned entryLogCategory = 0; // System
constexpr unsigned entryLogLevel = 2;    // Normal

bool isSmallDevice(std::uint8_t type)
{
    return (type >= 101 && type <= 110) || type == 114 || type == 115;
}

// Types that program the file after taking it: their bar reaches half way on receipt.
bool programsAfterReceipt(std::uint8_t type)
{
    return type == 109 || type == 110 || type == 114;
}

// Early small-device firmware takes 256-byte chunks: major 0, or 1.0.0 as a debug build or a
// beta below 2.
bool takesQuarterChunks(const std::array<std::uint8_t, 4>& version)
{
    if (version[0] == 0)
        return true;
    if (version[0] != 1 || version[1] != 0 || version[2] != 0)
        return false;
    const std::uint8_t stage = version[3] & 0xC0;
    return stage == 0xC0 || (stage == 0x80 && (version[3] & 0x3F) < 2);
}

struct ChunkPlan
{
    int chunk = 1024;
    int window = 32768;
    int timer = 1000;
    int afterStart = 5000;
};

ChunkPlan chunkPlan(const NodeInfo& record)
{
    if (isSmallDevice(record.deviceType))
        return ChunkPlan{takesQuarterChunks(record.version) ? 256 : 512, 1024, 2500, 15000};
    return ChunkPlan{1024, 32768, record.deviceType == 3 ? 2500 : 1000, 5000};
}

// A long download leaves the allocator holding pages it no longer needs; they go back to the
// system once it has ended.
void giveBackFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

NodeEntry::NodeEntry(QObject* parent, bool controllerKind)
    : QObject(parent), m_controllerKind(controllerKind), m_socket(new QTcpSocket(this))
{
    // Straight to the node: a proxy the machine names for web traffic does not carry sessions
    // to controllers on the local network (and the socket skips the proxy lookup per connect).
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_socket->setReadBufferSize(sessionReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &NodeEntry::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &NodeEntry::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &NodeEntry::onError);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &NodeEntry::onBytesWritten);
}

NodeEntry::~NodeEntry()
{
    finishResourceList();
}

QHostAddress NodeEntry::peerAddress() const
{
    return m_socket->peerAddress();
}

std::uint16_t NodeEntry::peerPort() const
{
    return m_socket->peerPort();
}

void NodeEntry::connectTo(const QString& address, std::uint16_t port)
{
    // A confined program reaches loopback hosts only.
    if ((record.flags & (NodeInfo::Connecting | NodeInfo::Connected)) ||
        !NetworkScope::allowsHost(address))
        return;
    record.flags |= NodeInfo::Connecting;
    m_socket->bind(QHostAddress::Any, 0, QAbstractSocket::ReuseAddressHint);
    m_socket->connectToHost(address, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void NodeEntry::setIdentify(bool on)
{
    // A beacon asked for before the session came up is no longer wanted once switched off.
    if (!on)
        record.flags &= ~NodeInfo::IdentifyPending;
    if (record.flags & NodeInfo::WrongNetwork)
        return;
    if (record.flags & NodeInfo::Connected) {
        NetMessage::Buffer buffer;
        send(buffer, NetMessage::buildIdentify(buffer, on));
        return;
    }
    if (on) {
        record.flags |= NodeInfo::IdentifyPending;
        connectTo(record.reachAddress.ip().toString(), record.port);
    }
}

bool NodeEntry::send(const NetMessage::Buffer& buffer, int length)
{
    if (!(record.flags & NodeInfo::Connected))
        return false;
    m_socket->write(buffer.data(), length);
    return true;
}

void NodeEntry::disconnectNode()
{
    dropRequestTimer();
    if (m_streamId != 0 || (record.flags & (NodeInfo::Uploading | NodeInfo::Downloading)))
        endTransfer(ConnectionLost);
    record.flags &= ~(NodeInfo::Connecting | NodeInfo::Connected);
    m_socket->abort();
    m_receivedCount = 0;
    m_receiveBuffer.clear();
    finishResourceList();
}

void NodeEntry::onConnected()
{
    gDebugLog(entryLogCategory, entryLogLevel, "Node connected [%p], resetting groups %x -> 0",
              static_cast<void*>(this), groups);
    groups = 0;
    if (!m_controllerKind) {
        becomeReady();
        return;
    }
    startRequestTimer(HandshakeRequest, handshakeMilliseconds);
}

void NodeEntry::onReadyRead()
{
    // Bounded by the bytes that have arrived: every call takes some or ends the loop.
    while (m_socket->bytesAvailable() > 0) {
        const auto message =
            NetMessage::readStreamMessage(m_socket, m_receivedCount, m_receiveBuffer);
        if (!message) {
            if (m_socket->bytesAvailable() > 0)
                continue;
            break;
        }
        if (record.flags & NodeInfo::Connected) {
            if (m_handler)
                m_handler(*message, *this);
        } else {
            handshakeMessage(*message);
        }
    }
}

void NodeEntry::handshakeMessage(const NetMessage::Message& message)
{
    if (!(record.flags & NodeInfo::Connecting) || !m_controllerKind ||
        NetMessage::authSubCode(message) != NetMessage::AUTH_SESSION_INFO)
        return;
    const auto key = NetMessage::authSessionKey(message);
    if (!key)
        return;
    const std::uint32_t newGroups = NetMessage::authRights(message);
    dropRequestTimer();
    gDebugLog(entryLogCategory, entryLogLevel,
              "Node session info [%p], session key: %x -> %x, groups: %x -> %x",
              static_cast<void*>(this), sessionKey, *key, groups, newGroups);
    sessionKey = *key;
    groups = newGroups;
    becomeReady();
}

void NodeEntry::becomeReady()
{
    record.flags = (record.flags & ~NodeInfo::Connecting) | NodeInfo::Connected;
    m_hasBeenReady = true;
    emit sessionReady();
    NetMessage::Buffer buffer;
    if (record.flags & NodeInfo::DirectNode)
        send(buffer, NetMessage::buildInfoRequest(buffer));
    if (record.flags & NodeInfo::IdentifyPending) {
        record.flags &= ~NodeInfo::IdentifyPending;
        send(buffer, NetMessage::buildIdentify(buffer, true));
    }
    if (record.flags & NodeInfo::Uploading)
        sendChunks();
    if (m_controllerKind)
        send(buffer, NetMessage::buildStatusRequest(buffer));
}

void NodeEntry::onError(QAbstractSocket::SocketError)
{
    disconnectNode();
}

void NodeEntry::startUpload(const QSharedPointer<QIODevice>& device, std::uint8_t kind)
{
    m_streamId = kind + 1;
    beginTransfer(device);
    sendChunks();
}

void NodeEntry::startFirmwareUpload(const QSharedPointer<QIODevice>& device)
{
    if (record.flags & NodeInfo::WrongNetwork)
        return;
    m_streamId = NetMessage::FIRMWARE_STREAM;
    if (!isSmallDevice(record.deviceType))
        m_digest = std::make_unique<QCryptographicHash>(QCryptographicHash::Md5);
    beginTransfer(device);
    if (record.flags & NodeInfo::Connected)
        sendChunks();
    else
        connectTo(record.reachAddress.ip().toString(), record.port);
}

void NodeEntry::beginTransfer(const QSharedPointer<QIODevice>& device)
{
    m_device = device;
    m_sentOffset = 0;
    m_acknowledgedOffset = 0;
    m_digestBytes.clear();
    delete m_transferTimer;
    m_transferTimer = new QTimer(this);
    m_transferTimer->setSingleShot(true);
    connect(m_transferTimer, &QTimer::timeout, this, &NodeEntry::onTransferTimeout);
    m_timerValue = chunkPlan(record).timer;
    record.flags |= NodeInfo::Uploading;
    reportUploadProgress(0);
}

std::int64_t NodeEntry::transferTotal() const
{
    return (m_device ? m_device->size() : 0) + (m_digest ? firmwareDigestSize : 0);
}

void NodeEntry::sendChunks()
{
    if (!(record.flags & NodeInfo::Uploading) || !(record.flags & NodeInfo::Connected) || !m_device)
        return;
    const ChunkPlan plan = chunkPlan(record);
    const std::int64_t total = transferTotal();
    const std::int64_t fileSize = m_device->size();
    std::int64_t allowed =
        std::min<std::int64_t>(m_acknowledgedOffset + plan.window, total) - m_sentOffset;
    NetMessage::Buffer buffer;
    while (allowed > 0) {
        const int count = int(std::min<std::int64_t>(plan.chunk, allowed));
        QByteArray chunk;
        if (m_digest && m_sentOffset + count > fileSize) {
            // The chunk reaches into the digest: the rest of the file, then the digest's bytes.
            const QByteArray rest =
                m_device->read(std::max<std::int64_t>(0, fileSize - m_sentOffset));
            m_digest->addData(rest);
            if (m_digestBytes.isEmpty())
                m_digestBytes = m_digest->result();
            chunk =
                rest + m_digestBytes.mid(int(std::max<std::int64_t>(0, m_sentOffset - fileSize)),
                                         count - int(rest.size()));
        } else {
            chunk = m_device->read(count);
            if (m_digest)
                m_digest->addData(chunk);
        }
        if (chunk.size() != count)
            break; // the source gave less than it said it holds
        const int length =
            m_sentOffset == 0
                ? NetMessage::buildTransferStart(buffer, std::uint8_t(m_streamId),
                                                 std::uint64_t(total), chunk.constData(), count)
                : NetMessage::buildTransferData(buffer, std::uint8_t(m_streamId),
                                                std::uint64_t(m_sentOffset), chunk.constData(),
                                                count);
        send(buffer, length);
        if (m_sentOffset == 0)
            m_timerValue = plan.afterStart;
        m_sentOffset += count;
        allowed -= count;
    }
    // Until the final acknowledgement: a node that falls silent ends the upload by time-out.
    restartTransferTimer(m_timerValue);
}

void NodeEntry::onTransferAck(std::uint64_t value)
{
    if (!(record.flags & NodeInfo::Uploading) || m_finishing)
        return;
    const NetMessage::TransferAck ack = NetMessage::transferAckResult(value);
    if (ack.kind == NetMessage::TransferAck::Failed) {
        endTransfer(ack.result);
        return;
    }
    if (ack.kind == NetMessage::TransferAck::None) {
        restartTransferTimer(2500);
        return;
    }
    if (std::int64_t(ack.offset) > m_sentOffset) {
        // A node cannot have taken bytes that were never sent: whatever it then reports as
        // installed is not what was uploaded.
        gDebugLog(entryLogCategory, entryLogLevel,
                  "Node [%p] acknowledged %llu bytes of %lld sent, upload failed",
                  static_cast<void*>(this), static_cast<unsigned long long>(ack.offset),
                  static_cast<long long>(m_sentOffset));
        endTransfer(RemoteError);
        return;
    }
    m_acknowledgedOffset = std::int64_t(ack.offset);
    sendChunks();
    reportUploadProgress(m_acknowledgedOffset);
    if (m_acknowledgedOffset == transferTotal())
        finishUpload();
}

void NodeEntry::finishUpload()
{
    if (m_socket->bytesToWrite() == 0) {
        endTransfer(Success);
        return;
    }
    m_finishing = true;
    restartTransferTimer(m_timerValue);
}

void NodeEntry::onBytesWritten()
{
    if (m_finishing && m_socket->bytesToWrite() == 0)
        endTransfer(Success);
}

void NodeEntry::reportUploadProgress(std::int64_t acknowledged)
{
    const std::int64_t total = transferTotal();
    if (programsAfterReceipt(record.deviceType))
        emit uploadProgress(acknowledged == 0 ? 0 : int((acknowledged + total) / 1024),
                            int(total / 512));
    else
        emit uploadProgress(int(acknowledged / 1024), int(total / 1024));
}

void NodeEntry::startDownload(const NetMessage::Buffer& request, int length,
                              const QSharedPointer<QIODevice>& device, std::int64_t limit)
{
    m_device = device;
    m_downloaded = 0;
    m_downloadLimit = limit;
    delete m_transferTimer;
    m_transferTimer = new QTimer(this);
    m_transferTimer->setSingleShot(true);
    connect(m_transferTimer, &QTimer::timeout, this, &NodeEntry::onTransferTimeout);
    record.flags |= NodeInfo::Downloading;
    emit downloadProgress(0, 0);
    send(request, length);
    m_transferTimer->start(downloadMilliseconds);
}

void NodeEntry::onDownloadChunk(const QByteArray& data)
{
    if (!(record.flags & NodeInfo::Downloading))
        return;
    if (data.isEmpty()) {
        endTransfer(Success);
        return;
    }
    if (m_downloaded + data.size() > m_downloadLimit) {
        gDebugLog(entryLogCategory, entryLogLevel,
                  "Node download [%p] past its limit of %lld bytes, aborted",
                  static_cast<void*>(this), static_cast<long long>(m_downloadLimit));
        NetMessage::Buffer buffer;
        send(buffer, NetMessage::buildTransferAbort(buffer));
        endTransfer(TooLarge);
        return;
    }
    if (m_device)
        m_device->write(data);
    m_downloaded += data.size();
    restartTransferTimer(downloadMilliseconds);
    emit downloadProgress(m_downloaded, 0);
}

void NodeEntry::onTransferTimeout()
{
    if (record.flags & (NodeInfo::Uploading | NodeInfo::Downloading))
        endTransfer(TimedOut);
}

void NodeEntry::abortTransfer()
{
    if (!(record.flags & (NodeInfo::Uploading | NodeInfo::Downloading)))
        return;
    NetMessage::Buffer buffer;
    send(buffer, NetMessage::buildTransferAbort(buffer));
    endTransfer(Cancelled);
}

void NodeEntry::restartTransferTimer(int milliseconds)
{
    if (m_transferTimer)
        m_transferTimer->start(milliseconds);
}

void NodeEntry::endTransfer(int result)
{
    const bool upload = (record.flags & NodeInfo::Uploading) != 0;
    const bool firmware = m_streamId == NetMessage::FIRMWARE_STREAM;
    record.flags &= ~(NodeInfo::Uploading | NodeInfo::Downloading);
    m_streamId = 0;
    m_sentOffset = 0;
    m_acknowledgedOffset = 0;
    m_finishing = false;
    m_device.reset();
    delete m_transferTimer;
    m_transferTimer = nullptr;
    m_digest.reset();
    m_digestBytes.clear();
    if (upload) {
        emit uploadResult(result, firmware);
        return;
    }
    m_downloaded = 0;
    emit downloadResult(result);
    giveBackFreedMemory();
}

bool NodeEntry::requestResourceList(std::set<QUuid>* target, std::promise<void>* promise)
{
    if (m_resourcePromise)
        return false;
    m_resourceTarget = target;
    m_resourcePromise = promise;
    startRequestTimer(ResourceListRequest, resourceListMilliseconds);
    NetMessage::Buffer buffer;
    send(buffer, NetMessage::buildResourceListRequest(buffer));
    return true;
}

void NodeEntry::onResourceList(const NetMessage::Message& message)
{
    if (!m_resourceTarget)
        return;
    const int more = NetMessage::readResourceList(message, *m_resourceTarget);
    if (more == 1) {
        if (m_requestTimer.isActive())
            m_requestTimer.start(resourceListMilliseconds, this);
        return;
    }
    finishResourceList();
    dropRequestTimer();
}

void NodeEntry::finishResourceList()
{
    if (m_resourcePromise)
        m_resourcePromise->set_value();
    m_resourcePromise = nullptr;
    m_resourceTarget = nullptr;
}

void NodeEntry::startRequestTimer(RequestKind kind, int milliseconds)
{
    m_requestKind = kind;
    m_requestTimer.start(milliseconds, this);
}

void NodeEntry::dropRequestTimer()
{
    m_requestTimer.stop();
    m_requestKind = NoRequest;
}

void NodeEntry::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_requestTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    // Single shot: the handshake or the resource list has waited too long.
    const RequestKind kind = m_requestKind;
    dropRequestTimer();
    if (kind == HandshakeRequest) {
        gDebugLog(entryLogCategory, entryLogLevel,
                  "Node connection timeout [%p], resetting TCP connection",
                  static_cast<void*>(this));
        disconnectNode();
    } else if (kind == ResourceListRequest) {
        finishResourceList();
    }
}
