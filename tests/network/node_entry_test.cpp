// The controller session against a TCP peer on loopback: the opening handshake of controllers
// and devices, the handshake time-out, upload windows and chunk sizes, the firmware digest
// trailer checked with md5sum, refusals, downloads, aborts, resource lists and a session lost
// during an upload, and a firmware image that reaches the controller whole or is reported failed.
#include "network/node_entry.h"

#include "log_lines.h"
#include "network/message/net_message_stream.h"
#include "network/message/session_payloads.h"
#include "network/message/transfer_payloads.h"
#include "support/event_wait.h"
#include "zelkor_core/logging.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace NodeEntryTesting {

// The node's side of the session: accepts one connection and records every message.
class SessionPeer
{
public:
    SessionPeer() { server.listen(QHostAddress::LocalHost, 0); }

    template <typename Condition> bool waitFor(Condition condition, int milliseconds = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds) {
            processEventsWaiting(20);
            accept();
            read();
        }
        return condition();
    }
    bool waitForMessages(std::size_t count, int milliseconds = 5000)
    {
        return waitFor([&] { return messages.size() >= count; }, milliseconds);
    }
    void settle(int milliseconds = 200)
    {
        waitFor([] { return false; }, milliseconds);
    }
    void send(const NetMessage::Buffer& buffer, int length)
    {
        waitFor([this] { return socket != nullptr; });
        socket->write(buffer.data(), length);
        socket->flush();
    }
    std::vector<std::uint16_t> types() const
    {
        std::vector<std::uint16_t> result;
        for (const QByteArray& message : messages)
            result.push_back(NetMessage::Message(message.constData(), int(message.size())).type());
        return result;
    }
    NetMessage::Message message(std::size_t index) const
    {
        return NetMessage::Message(messages[index].constData(), int(messages[index].size()));
    }

    QTcpServer server;
    QTcpSocket* socket = nullptr;
    std::vector<QByteArray> messages;

private:
    void accept()
    {
        if (!socket && server.hasPendingConnections())
            socket = server.nextPendingConnection();
    }
    void read()
    {
        while (socket && socket->bytesAvailable() > 0) {
            const auto message = NetMessage::readStreamMessage(socket, received, buffer);
            if (message)
                messages.emplace_back(message->data(), message->length());
            else if (socket->bytesAvailable() == 0)
                break;
        }
    }
    int received = 0;
    QByteArray buffer;
};

// The dispatch's share of the session messages, as the node controller will route them.
void routeSessionMessages(const NetMessage::Message& message, NodeEntry& entry,
                          std::vector<std::uint16_t>& handled)
{
    handled.push_back(message.type());
    switch (message.type()) {
    case NetMessage::TRANSFER_ACK:
        entry.onTransferAck(NetMessage::transferValue(message));
        break;
    case NetMessage::TRANSFER_START:
    case NetMessage::TRANSFER_DATA:
        entry.onDownloadChunk(NetMessage::transferData(message));
        break;
    case NetMessage::RESOURCE_LIST:
        entry.onResourceList(message);
        break;
    default:
        break;
    }
}

class NodeEntryTest : public ::testing::Test
{
protected:
    void makeEntry(bool controller, std::uint8_t deviceType)
    {
        entry = std::make_unique<NodeEntry>(nullptr, controller);
        entry->record.deviceType = deviceType;
        entry->setMessageHandler([this](const NetMessage::Message& message, NodeEntry& node) {
            routeSessionMessages(message, node, handled);
        });
        QObject::connect(entry.get(), &NodeEntry::uploadResult,
                         [this](int result, bool) { uploadResults.push_back(result); });
        QObject::connect(entry.get(), &NodeEntry::downloadResult,
                         [this](int result) { downloadResults.push_back(result); });
        QObject::connect(entry.get(), &NodeEntry::sessionReady, [this] { ++readyCount; });
    }
    // A controller whose session the peer has opened with the session info.
    void openController(std::uint8_t deviceType = 7)
    {
        makeEntry(true, deviceType);
        entry->connectTo(QStringLiteral("127.0.0.1"), peer.server.serverPort());
        NetMessage::Buffer buffer;
        peer.send(buffer, NetMessage::buildAuthSessionInfo(buffer, 0x4, 0x1234));
        ASSERT_TRUE(peer.waitFor([this] { return readyCount == 1; }));
        ASSERT_TRUE(peer.waitForMessages(1));
        peer.messages.clear();
    }
    void openDevice(std::uint8_t deviceType)
    {
        makeEntry(false, deviceType);
        entry->connectTo(QStringLiteral("127.0.0.1"), peer.server.serverPort());
        ASSERT_TRUE(peer.waitFor([this] { return readyCount == 1; }));
    }
    void acknowledge(std::uint64_t value)
    {
        NetMessage::Buffer buffer;
        peer.send(buffer, NetMessage::buildTransferAck(buffer, 2, value));
    }

    SessionPeer peer;
    std::unique_ptr<NodeEntry> entry;
    std::vector<std::uint16_t> handled;
    std::vector<int> uploadResults;
    std::vector<int> downloadResults;
    int readyCount = 0;
};

QSharedPointer<QIODevice> bytesDevice(const QByteArray& bytes)
{
    auto buffer = QSharedPointer<QBuffer>::create();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadWrite);
    return buffer;
}

QByteArray patterned(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31) ^ (i >> 8));
    return bytes;
}

} // namespace NodeEntryTesting

using namespace NodeEntryTesting;

TEST_F(NodeEntryTest, ControllerDropsMessagesUntilTheSessionInfo)
{
    makeEntry(true, 7);
    entry->connectTo(QStringLiteral("127.0.0.1"), peer.server.serverPort());
    EXPECT_EQ(entry->record.flags & 0xC, 0x4u);
    NetMessage::Buffer buffer;
    peer.send(buffer, NetMessage::buildPing(buffer));
    peer.settle();
    EXPECT_EQ(readyCount, 0);
    EXPECT_TRUE(handled.empty());
    peer.send(buffer, NetMessage::buildAuthSessionInfo(buffer, 0x4, 0xBEEF));
    ASSERT_TRUE(peer.waitFor([this] { return readyCount == 1; }));
    EXPECT_EQ(entry->record.flags & 0xC, 0x8u);
    EXPECT_EQ(entry->sessionKey, 0xBEEFu);
    EXPECT_EQ(entry->groups, 0x4u);
    ASSERT_TRUE(peer.waitForMessages(1));
    EXPECT_EQ(peer.types(), std::vector<std::uint16_t>{NetMessage::STATUS_REQUEST});
    peer.send(buffer, NetMessage::buildPing(buffer));
    ASSERT_TRUE(peer.waitFor([this] { return !handled.empty(); }));
    EXPECT_EQ(handled, std::vector<std::uint16_t>{NetMessage::PING});
}

TEST_F(NodeEntryTest, DirectDeviceAsksForItsInfoAndSendsThePendingIdentify)
{
    makeEntry(false, 111);
    entry->record.flags = NodeInfo::DirectNode | NodeInfo::IdentifyPending;
    entry->connectTo(QStringLiteral("127.0.0.1"), peer.server.serverPort());
    ASSERT_TRUE(peer.waitForMessages(2));
    peer.settle();
    EXPECT_EQ(peer.types(),
              (std::vector<std::uint16_t>{NetMessage::INFO_REQUEST, NetMessage::IDENTIFY}));
    EXPECT_TRUE(NetMessage::identifyOn(peer.message(1)));
    EXPECT_EQ(entry->record.flags & NodeInfo::IdentifyPending, 0u);
}

TEST_F(NodeEntryTest, SilentControllerIsDroppedAfter2000Milliseconds)
{
    LogLines log;
    makeEntry(true, 7);
    entry->connectTo(QStringLiteral("127.0.0.1"), peer.server.serverPort());
    ASSERT_TRUE(peer.waitFor([this] { return peer.socket != nullptr; }));
    peer.settle(1500);
    EXPECT_EQ(entry->record.flags & 0x4, 0x4u);
    ASSERT_TRUE(peer.waitFor([this] { return (entry->record.flags & 0xC) == 0; }, 3000));
    EXPECT_TRUE(log.contains("Node connection timeout ["));
    EXPECT_TRUE(log.contains("resetting TCP connection"));
}

TEST_F(NodeEntryTest, UploadWindowOf32ChunksAndAnAcknowledgementReleasesEight)
{
    openController();
    const QByteArray file = patterned(40000);
    entry->startUpload(bytesDevice(file), 1);
    ASSERT_TRUE(peer.waitForMessages(32));
    peer.settle();
    ASSERT_EQ(peer.messages.size(), 32u);
    EXPECT_EQ(peer.message(0).type(), NetMessage::TRANSFER_START);
    EXPECT_EQ(peer.message(0).length(), 1048);
    EXPECT_EQ(NetMessage::transferValue(peer.message(0)), 40000u);
    EXPECT_EQ(NetMessage::transferStream(peer.message(0)), 2);
    EXPECT_EQ(NetMessage::transferValue(peer.message(31)), 31u * 1024);
    acknowledge(8192);
    ASSERT_TRUE(peer.waitForMessages(40));
    peer.settle();
    EXPECT_EQ(peer.messages.size(), 40u);
    QByteArray received;
    for (std::size_t i = 0; i < peer.messages.size(); ++i)
        received += NetMessage::transferData(peer.message(i));
    EXPECT_EQ(received, file.left(40 * 1024));
    acknowledge(40000);
    ASSERT_TRUE(peer.waitFor([this] { return !uploadResults.empty(); }));
    EXPECT_EQ(uploadResults, std::vector<int>{NodeEntry::Success});
    EXPECT_EQ(entry->record.flags & NodeInfo::Uploading, 0u);
}

TEST_F(NodeEntryTest, FirmwareForATouchStationCarriesItsMd5)
{
    openDevice(111);
    const QByteArray firmware = patterned(1000);
    entry->startFirmwareUpload(bytesDevice(firmware));
    ASSERT_TRUE(peer.waitForMessages(1));
    peer.settle();
    QByteArray received;
    for (std::size_t i = 0; i < peer.messages.size(); ++i)
        received += NetMessage::transferData(peer.message(i));
    ASSERT_EQ(received.size(), 1016);
    EXPECT_EQ(NetMessage::transferValue(peer.message(0)), 1016u);
    EXPECT_EQ(NetMessage::transferStream(peer.message(0)), 3);
    EXPECT_EQ(received.left(1000), firmware);
    QByteArray expected = QCryptographicHash::hash(firmware, QCryptographicHash::Md5);
    const QString md5sum = QStandardPaths::findExecutable(QStringLiteral("md5sum"));
    if (!md5sum.isEmpty()) {
        QProcess process;
        process.start(md5sum, {QStringLiteral("-")});
        process.write(firmware);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(10000));
        expected = QByteArray::fromHex(process.readAllStandardOutput().left(32));
    }
    EXPECT_EQ(received.right(16).toHex(), expected.toHex());
}

TEST_F(NodeEntryTest, SmallDeviceChunksByFirmware)
{
    struct Case
    {
        std::array<std::uint8_t, 4> version;
        int chunk;
    };
    for (const Case c :
         {Case{{0, 9, 0, 0}, 256}, Case{{1, 0, 0, 0xC0}, 256}, Case{{1, 0, 0, 0x81}, 256},
          Case{{1, 0, 0, 0x82}, 512}, Case{{1, 0, 1, 0}, 512}}) {
        peer.messages.clear();
        if (peer.socket) {
            peer.socket->abort();
            peer.socket = nullptr;
        }
        readyCount = 0;
        openDevice(101);
        entry->record.version = c.version;
        entry->startUpload(bytesDevice(patterned(4000)), 1);
        ASSERT_TRUE(peer.waitForMessages(std::size_t(1024 / c.chunk)));
        peer.settle();
        EXPECT_EQ(peer.messages.size(), std::size_t(1024 / c.chunk)) << int(c.version[0]);
        EXPECT_EQ(NetMessage::transferData(peer.message(0)).size(), c.chunk) << int(c.version[3]);
    }
}

TEST_F(NodeEntryTest, RefusalsEndTheUploadWithTheirResults)
{
    struct Case
    {
        std::uint64_t value;
        int result;
    };
    for (const Case c : {Case{0x7FFFFFFFFFFFFFFEULL, 4}, Case{0x7FFFFFFFFFFFFFFDULL, 6},
                         Case{0x7FFFFFFFFFFFFF9BULL, 3}}) {
        uploadResults.clear();
        peer.messages.clear();
        if (peer.socket) {
            peer.socket->abort();
            peer.socket = nullptr;
        }
        readyCount = 0;
        openController();
        entry->startUpload(bytesDevice(patterned(40000)), 1);
        ASSERT_TRUE(peer.waitForMessages(32));
        acknowledge(c.value);
        ASSERT_TRUE(peer.waitFor([this] { return !uploadResults.empty(); }));
        EXPECT_EQ(uploadResults, std::vector<int>{c.result});
        peer.settle();
        EXPECT_EQ(peer.messages.size(), 32u);
    }
}

TEST_F(NodeEntryTest, DownloadAppendsUntilTheEmptyChunk)
{
    openController();
    auto sink = bytesDevice(QByteArray());
    NetMessage::Buffer request;
    entry->startDownload(request, NetMessage::buildProjectDownloadRequest(request, 0xFF), sink);
    ASSERT_TRUE(peer.waitForMessages(1));
    EXPECT_EQ(peer.message(0).type(), NetMessage::PROJECT_DOWNLOAD_REQUEST);
    NetMessage::Buffer buffer;
    peer.send(buffer, NetMessage::buildTransferStart(buffer, 9, 0, "abc", 3));
    peer.send(buffer, NetMessage::buildTransferData(buffer, 9, 77, "defg", 4));
    peer.send(buffer, NetMessage::buildTransferData(buffer, 9, 0, nullptr, 0));
    ASSERT_TRUE(peer.waitFor([this] { return !downloadResults.empty(); }));
    EXPECT_EQ(downloadResults, std::vector<int>{NodeEntry::Success});
    EXPECT_EQ(static_cast<QBuffer*>(sink.data())->data(), QByteArray("abcdefg"));
}

TEST_F(NodeEntryTest, AbortSendsTransferAbortAndEndsWithCancelled)
{
    openController();
    entry->startUpload(bytesDevice(patterned(2000)), 1);
    ASSERT_TRUE(peer.waitForMessages(2));
    entry->abortTransfer();
    ASSERT_TRUE(peer.waitForMessages(3));
    EXPECT_EQ(peer.message(2).type(), NetMessage::TRANSFER_ABORT);
    EXPECT_EQ(uploadResults, std::vector<int>{NodeEntry::Cancelled});
}

TEST_F(NodeEntryTest, ResourceListFillsTheSetAndASecondRequestIsRefused)
{
    openController();
    std::set<QUuid> uuids;
    std::promise<void> promise;
    auto done = promise.get_future();
    ASSERT_TRUE(entry->requestResourceList(&uuids, &promise));
    std::set<QUuid> other;
    std::promise<void> otherPromise;
    EXPECT_FALSE(entry->requestResourceList(&other, &otherPromise));
    ASSERT_TRUE(peer.waitForMessages(1));
    EXPECT_EQ(peer.message(0).type(), NetMessage::RESOURCE_LIST_REQUEST);
    std::set<QUuid> sent;
    for (int i = 0; i < 70; ++i)
        sent.insert(QUuid::createUuid());
    auto next = sent.cbegin();
    NetMessage::Buffer buffer;
    while (next != sent.cend())
        peer.send(buffer, NetMessage::buildResourceList(buffer, next, sent.cend()));
    ASSERT_TRUE(peer.waitFor(
        [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(uuids, sent);
    auto otherDone = otherPromise.get_future();
    EXPECT_TRUE(entry->requestResourceList(&other, &otherPromise));
    // The entry's end releases the request still waiting (here, while its promise lives).
    entry.reset();
    EXPECT_EQ(otherDone.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

TEST_F(NodeEntryTest, LostSessionEndsTheUploadWithConnectionLost)
{
    openController();
    entry->startUpload(bytesDevice(patterned(40000)), 1);
    ASSERT_TRUE(peer.waitForMessages(32));
    peer.socket->abort();
    ASSERT_TRUE(peer.waitFor([this] { return !uploadResults.empty(); }));
    EXPECT_EQ(uploadResults, std::vector<int>{NodeEntry::ConnectionLost});
    EXPECT_EQ(entry->record.flags & 0x3C, 0u);
}

TEST_F(NodeEntryTest, SilentNodeEndsTheUploadByTimeOut)
{
    openController();
    entry->startUpload(bytesDevice(patterned(2000)), 1);
    ASSERT_TRUE(peer.waitForMessages(2));
    // 5000 ms after the start chunk without any acknowledgement.
    ASSERT_TRUE(peer.waitFor([this] { return !uploadResults.empty(); }, 7000));
    EXPECT_EQ(uploadResults, std::vector<int>{NodeEntry::TimedOut});
    EXPECT_EQ(entry->record.flags & NodeInfo::Uploading, 0u);
}

// How a controller acknowledges a firmware image: what it answers to the chunk it has just
// received (its offset and its end), given the image's total; none for no answer.
using AckPolicy = std::function<std::optional<std::uint64_t>(
    std::uint64_t offset, std::uint64_t end, std::uint64_t total)>;

// The entry is dropped on success as the node controller drops it for the firmware reload:
// whatever the controller then holds is all it will ever get.
TEST_F(NodeEntryTest, FirmwareIsInstalledWholeOrReportedAsFailed)
{
    const struct
    {
        const char* name;
        AckPolicy ack;
        int result;
    } cases[] = {
        {"EachChunkAsItArrives",
         [](std::uint64_t, std::uint64_t end, std::uint64_t) { return end; }, NodeEntry::Success},
        // Acknowledges each window as soon as its first chunk arrives, before the rest of it
        // has left the program.
        {"EachWindowAtItsFirstChunk",
         [](std::uint64_t offset, std::uint64_t,
            std::uint64_t total) -> std::optional<std::uint64_t> {
             if (offset % 32768 != 0)
                 return std::nullopt;
             return std::min<std::uint64_t>(offset + 32768, total);
         },
         NodeEntry::Success},
        {"TheWholeAfterTheFirstChunk",
         [](std::uint64_t offset, std::uint64_t,
            std::uint64_t total) -> std::optional<std::uint64_t> {
             if (offset != 0)
                 return std::nullopt;
             return total;
         },
         NodeEntry::RemoteError},
        {"OneByteAheadOfTheData",
         [](std::uint64_t, std::uint64_t end, std::uint64_t total) -> std::optional<std::uint64_t> {
             if (end != 32768)
                 return std::nullopt;
             return std::min<std::uint64_t>(end + 1, total);
         },
         NodeEntry::RemoteError},
    };
    const QByteArray firmware = patterned(150000);
    const QByteArray expected =
        firmware + QCryptographicHash::hash(firmware, QCryptographicHash::Md5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        peer.messages.clear();
        delete peer.socket;
        peer.socket = nullptr;
        uploadResults.clear();
        readyCount = 0;
        openController();
        QObject::connect(entry.get(), &NodeEntry::uploadResult, [this](int result, bool) {
            if (result != NodeEntry::Success)
                return;
            entry->disconnectNode();
            entry.release()->deleteLater();
        });
        entry->startFirmwareUpload(bytesDevice(firmware));
        std::size_t answered = 0;
        QByteArray received;
        const auto upTo = [&] {
            for (; answered < peer.messages.size(); ++answered) {
                const NetMessage::Message message = peer.message(answered);
                if (message.type() != NetMessage::TRANSFER_START &&
                    message.type() != NetMessage::TRANSFER_DATA)
                    continue;
                const std::uint64_t offset = message.type() == NetMessage::TRANSFER_START
                                                 ? 0
                                                 : NetMessage::transferValue(message);
                const QByteArray data = NetMessage::transferData(message);
                received += data;
                if (!uploadResults.empty())
                    continue;
                if (const auto value =
                        c.ack(offset, offset + std::uint64_t(data.size()), expected.size()))
                    acknowledge(*value);
            }
            // A failure leaves the session open; a success ends when the controller has it
            // all or the session is gone.
            return !uploadResults.empty() &&
                   (uploadResults.front() != NodeEntry::Success ||
                    received.size() >= expected.size() || !peer.socket ||
                    peer.socket->state() != QAbstractSocket::ConnectedState);
        };
        ASSERT_TRUE(peer.waitFor(upTo, 20000));
        ASSERT_EQ(uploadResults.size(), 1u);
        EXPECT_EQ(uploadResults.front(), c.result);
        if (uploadResults.front() == NodeEntry::Success)
            EXPECT_EQ(received, expected) << "the controller got " << received.size() << " bytes";
        entry.reset();
    }
}
