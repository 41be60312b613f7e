// Transfer, log and resource payloads: an upload's chunks, the acknowledgement rule at its
// boundaries, resource lists over 130 UUIDs and from the python peer, counts past `length`,
// the log text limit, and the codec-only messages with their shared readers.
#include "network/message/transfer_payloads.h"

#include "network/message/net_message_peer.h"
#include "network/message/session_payloads.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>

using namespace NetMessage;

namespace {

std::set<QUuid> uuidSet(int count)
{
    std::set<QUuid> uuids;
    for (int i = 0; i < count; ++i)
        uuids.insert(QUuid(std::uint32_t(i + 1), 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
    return uuids;
}

} // namespace

TEST(TransferPayloads, UploadOf1500BytesIn1024ByteChunks)
{
    QByteArray file(1500, '\0');
    for (int i = 0; i < file.size(); ++i)
        file[i] = char(i * 7);
    Buffer buffer;
    int length = buildTransferStart(buffer, PROJECT_STREAM, 1500, file.constData(), 1024);
    EXPECT_EQ(length, 1048);
    Message start(buffer.data(), length);
    EXPECT_EQ(start.type(), TRANSFER_START);
    EXPECT_EQ(transferStream(start), 2);
    EXPECT_EQ(transferValue(start), 1500u);
    EXPECT_EQ(transferData(start), file.left(1024));
    EXPECT_EQ(QByteArray(buffer.data() + 13, 3), QByteArray(3, '\0'));

    length = buildTransferData(buffer, PROJECT_STREAM, 1024, file.constData() + 1024, 476);
    EXPECT_EQ(length, 500);
    Message data(buffer.data(), length);
    EXPECT_EQ(data.type(), TRANSFER_DATA);
    EXPECT_EQ(transferValue(data), 1024u);
    EXPECT_EQ(transferData(data), file.mid(1024));
    // A chunk never outgrows the buffer.
    const QByteArray large(2000, 'x');
    EXPECT_EQ(buildTransferData(buffer, FIRMWARE_STREAM, 0, large.constData(), 2000), BUFFER_SIZE);
    // The empty chunk ends a download.
    length = buildTransferData(buffer, 3, 77, nullptr, 0);
    EXPECT_EQ(length, 24);
    EXPECT_TRUE(transferData(Message(buffer.data(), length)).isEmpty());
}

TEST(TransferPayloads, AcknowledgementRule)
{
    struct Case
    {
        std::uint64_t value;
        TransferAck::Kind kind;
        int result;
    };
    const Case cases[] = {
        {1024, TransferAck::Progress, 0},
        {0x7FFFFFFFFFFFFF9AULL, TransferAck::Progress, 0},
        {0x7FFFFFFFFFFFFF9BULL, TransferAck::Failed, 3},
        {0x7FFFFFFFFFFFFFFDULL, TransferAck::Failed, 6},
        {0x7FFFFFFFFFFFFFFEULL, TransferAck::Failed, 4},
        {0x7FFFFFFFFFFFFFFFULL, TransferAck::Failed, 3},
        {0, TransferAck::None, 0},
        {0x8000000000000000ULL, TransferAck::None, 0},
        {0xFFFFFFFFFFFFFFFFULL, TransferAck::None, 0},
    };
    for (const Case& c : cases) {
        Buffer buffer;
        const int length = buildTransferAck(buffer, PROJECT_STREAM, c.value);
        ASSERT_EQ(length, 24);
        const TransferAck ack = transferAckResult(transferValue(Message(buffer.data(), length)));
        EXPECT_EQ(ack.kind, c.kind) << std::hex << c.value;
        EXPECT_EQ(ack.result, c.result) << std::hex << c.value;
        if (c.kind == TransferAck::Progress)
            EXPECT_EQ(ack.offset, c.value);
    }
}

TEST(TransferPayloads, ResourceListsOf64)
{
    struct Case
    {
        int uuids;
        std::vector<int> counts;
    };
    for (const Case& c :
         {Case{130, {64, 64, 2}}, Case{0, {0}}, Case{64, {64}}, Case{65, {64, 1}}}) {
        const std::set<QUuid> sent = uuidSet(c.uuids);
        std::set<QUuid> received;
        auto next = sent.cbegin();
        std::vector<int> counts;
        do {
            Buffer buffer;
            const int length = buildResourceList(buffer, next, sent.cend());
            EXPECT_EQ(length, 1038);
            counts.push_back(std::uint8_t(buffer[12]));
            const int more = readResourceList(Message(buffer.data(), length), received);
            EXPECT_EQ(more, next != sent.cend() ? 1 : 0);
        } while (next != sent.cend() && counts.size() < 10);
        EXPECT_EQ(counts, c.counts) << c.uuids;
        EXPECT_EQ(received, sent);
    }
}

TEST(TransferPayloads, ResourceListCountsPastLengthAreRefused)
{
    const std::set<QUuid> sent = uuidSet(3);
    Buffer buffer;
    auto next = sent.cbegin();
    buildResourceList(buffer, next, sent.cend());
    std::set<QUuid> received = uuidSet(1);
    const std::set<QUuid> before = received;
    Buffer tooMany = buffer;
    tooMany[12] = char(65);
    EXPECT_EQ(readResourceList(Message(tooMany.data(), 1038), received), -1);
    // Three UUIDs need 14 + 48 bytes.
    EXPECT_EQ(readResourceList(Message(buffer.data(), 61), received), -1);
    writeBE16(buffer, 6, 61);
    EXPECT_EQ(readResourceList(Message(buffer.data(), 1038), received), -1);
    EXPECT_EQ(received, before);
    writeBE16(buffer, 6, 62);
    EXPECT_EQ(readResourceList(Message(buffer.data(), 1038), received), 0);
    EXPECT_EQ(received.size(), 3u);
}

TEST(TransferPayloads, ResourceListsAgreeWithThePeer)
{
    const QByteArray bytes = NetMessagePeer::encode(
        QJsonObject{{"kind", "resources"},
                    {"more", 1},
                    {"uuids", QJsonArray{"00112233-4455-6677-8899-aabbccddeeff",
                                         "ffeeddcc-bbaa-9988-7766-554433221100"}}});
    if (bytes.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    std::set<QUuid> received;
    EXPECT_EQ(readResourceList(Message(bytes.constData(), int(bytes.size())), received), 1);
    EXPECT_EQ(received.count(QUuid(QStringLiteral("{ffeeddcc-bbaa-9988-7766-554433221100}"))), 1u);

    const std::set<QUuid> sent = uuidSet(2);
    Buffer buffer;
    auto next = sent.cbegin();
    const int length = buildResourceList(buffer, next, sent.cend());
    const QJsonObject peer = NetMessagePeer::decode(buffer.data(), length);
    QJsonArray expected;
    for (const QUuid& uuid : sent)
        expected.append(uuid.toString(QUuid::WithoutBraces));
    EXPECT_EQ(peer[QStringLiteral("uuids")].toArray(), expected);
    EXPECT_EQ(peer[QStringLiteral("more")].toInt(), 0);
}

TEST(TransferPayloads, LogOperationsAndText)
{
    Buffer buffer;
    for (const std::uint8_t operation : {LOG_STOP, LOG_START, LOG_CLEAR}) {
        const int length = buildLog(buffer, operation);
        EXPECT_EQ(length, 13);
        EXPECT_EQ(logOperation(Message(buffer.data(), length)), operation);
        EXPECT_TRUE(logText(Message(buffer.data(), length)).isEmpty());
    }
    const QByteArray text(2000, 'L');
    int length = buildLogText(buffer, text.constData(), int(text.size()));
    EXPECT_EQ(length, 1056);
    EXPECT_EQ(logText(Message(buffer.data(), length)), text.left(1043));
    length = buildLogText(buffer, "boot\n", 5);
    EXPECT_EQ(length, 18);
    EXPECT_EQ(logText(Message(buffer.data(), length)), QByteArray("boot\n"));
    EXPECT_EQ(logOperation(Message(buffer.data(), buildTransferAbort(buffer))), -1);
}

TEST(TransferPayloads, CodecOnlyMessagesAndTheSharedReaders)
{
    const QUuid project(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    struct Case
    {
        const char* name;
        std::function<int(Buffer&)> build;
        int length;
        std::uint16_t type;
        std::int64_t number;
    };
    const Case cases[] = {
        {"file info", [&](Buffer& b) { return buildFileInfo(b, project, 11, 1, 2, 3); }, 56,
         FILE_INFO, 11},
        {"pair value", [&](Buffer& b) { return buildPairValue(b, project, 12, 99); }, 36,
         PAIR_VALUE, 12},
        {"uuid request",
         [&](Buffer& b) { return buildUuidRequest(b, project, 13, 4, 0xFFFFFFFFu, 5); }, 48,
         UUID_REQUEST, 0xFFFFFFFFLL},
        {"uuid value", [&](Buffer& b) { return buildUuidValue(b, project, 0x500); }, 32, UUID_VALUE,
         -1},
        {"data block",
         [&](Buffer& b) { return buildDataBlock(b, 9, project, 14, 2, QByteArray("abc")); }, 39,
         DATA_BLOCK, 14},
    };
    for (const Case& c : cases) {
        Buffer buffer;
        const int length = c.build(buffer);
        EXPECT_EQ(length, c.length) << c.name;
        const Message message(buffer.data(), length);
        EXPECT_EQ(message.type(), c.type) << c.name;
        EXPECT_EQ(messageProjectUuid(message), project) << c.name;
        EXPECT_EQ(messageNumber(message), c.number) << c.name;
    }
    Buffer buffer;
    int length = buildDataBlock(buffer, 9, project, 14, 2, QByteArray("abc"));
    EXPECT_EQ(Message(buffer.data(), length).tag(), 9);
    EXPECT_EQ(readDataBlock(Message(buffer.data(), length)), QByteArray("abc"));
    writeBE16(buffer, 34, 4);
    EXPECT_TRUE(readDataBlock(Message(buffer.data(), length)).isEmpty());

    length = buildDigest(buffer, QByteArray(40, 'd'));
    EXPECT_EQ(length, 44);
    EXPECT_EQ(QByteArray(buffer.data() + 12, 32), QByteArray(32, 'd'));

    const std::vector<std::uint64_t> values{1, 0x0102030405060708ULL};
    length = buildU64List(buffer, values);
    EXPECT_EQ(length, 28);
    EXPECT_EQ(QByteArray(buffer.data() + 20, 8).toHex(), QByteArray("0807060504030201"));
    EXPECT_EQ(readU64List(Message(buffer.data(), length)), values);
    // A length between multiples of 8 reads the whole values only.
    writeBE16(buffer, 6, 27);
    EXPECT_EQ(readU64List(Message(buffer.data(), 27)).size(), 1u);
    EXPECT_EQ(buildU64List(buffer, std::vector<std::uint64_t>(200, 7)), 12 + 8 * 130);

    // INFO carries the project at 44 once it is longer than 61 bytes.
    InfoRecord info;
    info.extended = true;
    info.projectUuid = project;
    length = buildInfo(buffer, info);
    ASSERT_GT(length, 61);
    EXPECT_EQ(messageProjectUuid(Message(buffer.data(), length)), project);
    EXPECT_TRUE(messageProjectUuid(Message(buffer.data(), buildTransferAbort(buffer))).isNull());
    EXPECT_EQ(buildProjectDownloadRequest(buffer, 0xFF), 13);
    EXPECT_EQ(std::uint8_t(buffer[12]), 0xFF);
    EXPECT_EQ(buildOverrideDownloadRequest(buffer), 12);
    EXPECT_EQ(buildResourceListRequest(buffer), 12);
}
