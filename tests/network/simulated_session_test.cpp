// The node controller against the simulated controller's session side on loopback, reached by a
// direct address: the controller identifies itself with INFO, then uploads, downloads, resource
// lists and the cloud state travel through the real sessions on both ends.
#include "network/node_controller.h"
#include "network/node_entry.h"

#include "tests/tools/simulated_controller/simulated_controller.h"

#include "network/message/transfer_payloads.h"
#include "support/event_wait.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <chrono>
#include <future>
#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace SimulatedSessionTesting {

// Turns the event loop until the condition holds (at most 5 s).
template <typename Condition> bool turnUntil(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        processEventsWaiting(20);
    return condition();
}

QByteArray sessionBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7) ^ (i >> 9));
    return bytes;
}

QSharedPointer<QIODevice> openBuffer(const QByteArray& bytes = QByteArray())
{
    auto buffer = QSharedPointer<QBuffer>::create();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadWrite);
    return buffer;
}

class SimulatedSessionTest : public ::testing::Test
{
protected:
    // Starts the simulated controller with the identity and connects the node controller to it
    // by its direct address; the node's entry once it is found and ready.
    NodeEntry* connect(SimulatedController::Identity identity,
                       const QString& serial = QStringLiteral("8800"))
    {
        key = NodeKey(7, serial);
        identity.port = 0;
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        simulated = std::make_unique<SimulatedController>(identity);
        if (!simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)))
            return nullptr;
        controller.setDirectAddresses(
            {QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        if (!turnUntil([&] { return controller.isConnected(key); }))
            return nullptr;
        return controller.entry(key);
    }

    NodeKey key;
    NodeController controller;
    std::unique_ptr<SimulatedController> simulated;
};

} // namespace SimulatedSessionTesting

using SimulatedSessionTesting::SimulatedSessionTest;

TEST_F(SimulatedSessionTest, UploadArrivesWholeAndEndsWithSuccess)
{
    NodeEntry* node = connect({});
    ASSERT_NE(node, nullptr);
    QSignalSpy result(&controller, &NodeController::nodeUploadResult);
    const QByteArray file = SimulatedSessionTesting::sessionBytes(40000);
    node->startUpload(SimulatedSessionTesting::openBuffer(file), 1);
    ASSERT_TRUE(SimulatedSessionTesting::turnUntil([&] { return result.count() == 1; }));
    EXPECT_EQ(result.at(0).at(1).toInt(), 0);
    EXPECT_EQ(simulated->uploadTotal(), 40000u);
    EXPECT_EQ(simulated->uploaded(), file);
}

// Scripted acknowledgements: the error values end the upload with their results.
TEST_F(SimulatedSessionTest, ErrorAcknowledgementsEndTheUpload)
{
    const struct
    {
        std::uint64_t ack;
        int result;
    } cases[] = {
        {0x7FFFFFFFFFFFFFFEull, 4}, {0x7FFFFFFFFFFFFFFDull, 6}, {0x7FFFFFFFFFFFFFA0ull, 3}};
    for (const auto& c : cases) {
        SimulatedController::Identity identity;
        identity.acks = {c.ack};
        NodeEntry* node = connect(identity, QString::number(c.result));
        ASSERT_NE(node, nullptr);
        QSignalSpy result(&controller, &NodeController::nodeUploadResult);
        node->startUpload(
            SimulatedSessionTesting::openBuffer(SimulatedSessionTesting::sessionBytes(5000)), 1);
        ASSERT_TRUE(SimulatedSessionTesting::turnUntil([&] { return result.count() == 1; }));
        EXPECT_EQ(result.at(0).at(1).toInt(), c.result) << std::hex << c.ack;
    }
}

TEST_F(SimulatedSessionTest, DownloadKeepsTheChunksInOrder)
{
    SimulatedController::Identity identity;
    identity.download = SimulatedSessionTesting::sessionBytes(3000);
    NodeEntry* node = connect(identity);
    ASSERT_NE(node, nullptr);
    QSignalSpy result(&controller, &NodeController::nodeDownloadResult);
    const auto target = SimulatedSessionTesting::openBuffer();
    NetMessage::Buffer request;
    node->startDownload(request, NetMessage::buildProjectDownloadRequest(request, 1), target);
    ASSERT_TRUE(SimulatedSessionTesting::turnUntil([&] { return result.count() == 1; }));
    EXPECT_EQ(result.at(0).at(1).toInt(), 0);
    EXPECT_EQ(qobject_cast<QBuffer*>(target.data())->data(), identity.download);
}

TEST_F(SimulatedSessionTest, ResourceListOverSeveralMessages)
{
    SimulatedController::Identity identity;
    for (int i = 0; i < 70; ++i)
        identity.resources.insert(QUuid::createUuid());
    NodeEntry* node = connect(identity);
    ASSERT_NE(node, nullptr);
    std::set<QUuid> listed;
    std::promise<void> done;
    auto finished = done.get_future();
    ASSERT_TRUE(node->requestResourceList(&listed, &done));
    ASSERT_TRUE(SimulatedSessionTesting::turnUntil(
        [&] { return finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(listed, identity.resources);
}

TEST_F(SimulatedSessionTest, CloudStateThreeAsksForACloudPoll)
{
    SimulatedController::Identity identity;
    identity.cloudState = 3;
    QSignalSpy poll(&controller, &NodeController::requestCloudPoll);
    ASSERT_NE(connect(identity), nullptr);
    ASSERT_TRUE(SimulatedSessionTesting::turnUntil([&] { return poll.count() == 1; }));
    EXPECT_EQ(controller.getNodeInfo(key).cloudState, 3);
}
