// The message header, the field and text rules, datagram acceptance and the TCP stream reader
// over a QBuffer (every chunking, resynchronisation, length limits) and over a real socket pair.
#include "network/message/net_message.h"
#include "network/message/net_message_stream.h"
#include "network/message/session_payloads.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray bytesOf(const NetMessage::Buffer& buffer, int length)
{
    return QByteArray(buffer.data(), length);
}

// A message of the given length: a RESULT header with a payload of a counting pattern.
QByteArray patternMessage(int length, std::uint16_t type = NetMessage::RESULT)
{
    QByteArray message(length, '\0');
    for (int i = NetMessage::HEADER_SIZE; i < length; ++i)
        message[i] = char(i * 7 + 3);
    NetMessage::Buffer header{};
    NetMessage::writeHeader(header, type, length);
    std::copy(header.begin(), header.begin() + NetMessage::HEADER_SIZE, message.begin());
    return message;
}

// Calls the reader while the device has bytes, as a session does, keeping every message it
// returned.
void drain(QIODevice& device, int& counter, QByteArray& buffer, std::vector<QByteArray>& messages)
{
    while (device.bytesAvailable() > 0) {
        const auto message = NetMessage::readStreamMessage(&device, counter, buffer);
        if (message)
            messages.emplace_back(message->data(), message->length());
    }
}

// Feeds the stream to the reader in chunks of the given size, draining the device after each
// chunk, and answers every message it returned.
std::vector<QByteArray> readAll(const QByteArray& stream, int chunk)
{
    QByteArray data;
    QBuffer device(&data);
    device.open(QIODevice::ReadWrite);
    int counter = 0;
    QByteArray buffer;
    std::vector<QByteArray> messages;
    for (int start = 0; start < stream.size(); start += chunk) {
        const qint64 position = device.pos();
        device.seek(data.size());
        device.write(stream.mid(start, chunk));
        device.seek(position);
        drain(device, counter, buffer, messages);
    }
    return messages;
}

// A pipe: a sequential device that hands each byte out once, as a socket does; opened
// unbuffered, whatever is only looked at has to stay in QIODevice's own buffer.
class StreamPipe : public QIODevice
{
public:
    void feed(const QByteArray& bytes) { m_pending += bytes; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return m_pending.size() + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const int count = int(std::min<qint64>(maxSize, m_pending.size()));
        std::copy(m_pending.constData(), m_pending.constData() + count, data);
        m_pending.remove(0, count);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_pending;
};

} // namespace

TEST(NetMessageHeader, MagicThenBigEndianVersionLengthTypeAndTag)
{
    NetMessage::Buffer buffer{};
    NetMessage::writeHeader(buffer, NetMessage::TRIGGER, 0x1234, 0x0102, 0xBEEF);
    EXPECT_EQ(bytesOf(buffer, 12).toHex(), QByteArray("93817f5d010212340026beef"));
    const NetMessage::Message message(buffer.data(), 12);
    EXPECT_TRUE(message.hasMagic());
    EXPECT_EQ(message.version(), 0x0102);
    EXPECT_EQ(message.length(), 0x1234);
    EXPECT_EQ(message.type(), NetMessage::TRIGGER);
    EXPECT_EQ(message.tag(), 0xBEEF);
}

TEST(NetMessageHeader, TypeTableHasItsGaps)
{
    for (int type : {0x00, 0x05, 0x11, 0x1F, 0x41, 0x45, 0x47, 0xFFFF})
        EXPECT_FALSE(NetMessage::isKnownType(std::uint16_t(type))) << type;
    for (int type : {0x01, 0x04, 0x06, 0x10, 0x20, 0x3E, 0x40, 0x46})
        EXPECT_TRUE(NetMessage::isKnownType(std::uint16_t(type))) << type;
    EXPECT_EQ(NetMessage::RESULT, 0x01);
    EXPECT_EQ(NetMessage::USER_EDIT, 0x3E);
    EXPECT_EQ(NetMessage::PING, 0x46);
}

TEST(NetMessageFields, ReadsStopAtTheReceivedBytesAndTheLength)
{
    QByteArray message = patternMessage(20);
    const NetMessage::Message whole(message.constData(), message.size());
    EXPECT_TRUE(whole.has(16, 4));
    EXPECT_FALSE(whole.has(17, 4));
    EXPECT_FALSE(whole.has(-1, 1));
    EXPECT_EQ(whole.be32(17), 0u);
    EXPECT_TRUE(whole.bytes(10, 11).isEmpty());
    // Fewer bytes received than the header claims: only those exist.
    const NetMessage::Message cut(message.constData(), 15);
    EXPECT_EQ(cut.size(), 15);
    EXPECT_EQ(cut.be32(12), 0u);
    EXPECT_EQ(cut.be16(12), whole.be16(12));
    // More bytes received than `length`: the rest is not the message's.
    message.append(QByteArray(8, 'x'));
    EXPECT_EQ(NetMessage::Message(message.constData(), message.size()).size(), 20);
    EXPECT_EQ(NetMessage::Message().be64(0), 0u);
}

TEST(NetMessageFields, FirmwareVersionDropsTheReleaseNumber)
{
    NetMessage::Buffer buffer{};
    const struct
    {
        std::uint8_t stage;
        std::uint8_t read;
    } cases[] = {{0x00, 0x00}, {0x01, 0x00}, {0x3F, 0x00},
                 {0x40, 0x40}, {0x85, 0x85}, {0xFF, 0xFF}};
    for (const auto& c : cases) {
        NetMessage::writeFirmwareVersion(buffer, 12, {2, 14, 1, c.stage});
        NetMessage::writeHeader(buffer, NetMessage::INFO, 16);
        const NetMessage::FirmwareVersion expected{2, 14, 1, c.read};
        EXPECT_EQ(NetMessage::Message(buffer.data(), 16).firmwareVersion(12), expected)
            << int(c.stage);
    }
}

TEST(NetMessageTexts, FixedTerminatedAndCountedFields)
{
    NetMessage::Buffer buffer{};
    NetMessage::writeHeader(buffer, NetMessage::USER_EDIT, 1056);
    const NetMessage::Message message(buffer.data(), 1056);

    const QString name28 = QStringLiteral("abcdefghijklmnopqrstuvwxyz01");
    NetMessage::writeText(buffer, 14, name28, 28);
    EXPECT_NE(buffer[14 + 27], 0) << "a full field has no terminator";
    EXPECT_EQ(message.text(14, 28), name28);

    // 27 ASCII bytes, a two-byte character holding the 28th byte, one more byte: cut to 27.
    const QString name30 =
        QString(27, QLatin1Char('a')) + QString::fromUtf8("\xC3\xA4") + QLatin1Char('b');
    ASSERT_EQ(name30.toUtf8().size(), 30);
    NetMessage::writeText(buffer, 14, name30, 28);
    EXPECT_EQ(buffer[14 + 27], 0);
    EXPECT_EQ(message.text(14, 28), QString(27, QLatin1Char('a')));

    NetMessage::writeTerminatedText(buffer, 100, QString(20, QLatin1Char('s')), 16);
    EXPECT_EQ(buffer[115], 0);
    EXPECT_EQ(message.text(100, 16), QString(15, QLatin1Char('s')));

    // Counted text: appended at the end; 0xFFFFFFFF reads up to the first zero.
    int length = NetMessage::appendCountedText(buffer, 200, 150, QStringLiteral("hello"));
    EXPECT_EQ(length, 205);
    EXPECT_EQ(message.be32(150), 5u);
    EXPECT_EQ(message.countedText(200, message.be32(150)), QStringLiteral("hello"));
    buffer[205] = 0;
    EXPECT_EQ(message.countedText(200, 0xFFFFFFFFu), QStringLiteral("hello"));
    EXPECT_TRUE(message.countedText(1050, 7).isEmpty()) << "a count past the end reads nothing";
    length = NetMessage::appendCountedText(buffer, 1050, 150, QString(20, QLatin1Char('z')));
    EXPECT_EQ(length, 1056) << "counted texts keep the message within the buffer";
}

TEST(NetMessageTexts, NonUtf8AndUnterminatedFieldsStayInside)
{
    QByteArray data = patternMessage(40);
    data.replace(12, 28, QByteArray(28, char(0xFF)));
    const NetMessage::Message message(data.constData(), data.size());
    EXPECT_EQ(message.text(12, 28).size(), 28) << "each bad byte a replacement";
    EXPECT_TRUE(message.text(20, 28).isEmpty()) << "the field runs past the message";
    EXPECT_EQ(message.countedText(12, 0xFFFFFFFFu).size(), 28);
}

TEST(NetMessageDatagram, AcceptanceNeedsMagicTypeAndExactLength)
{
    const QByteArray good = patternMessage(20);
    EXPECT_TRUE(NetMessage::acceptDatagram(good.constData(), good.size()));
    QByteArray longer = patternMessage(21);
    EXPECT_FALSE(NetMessage::acceptDatagram(longer.constData(), 20)) << "20 bytes saying 21";
    EXPECT_FALSE(NetMessage::acceptDatagram(good.constData(), 21));
    const QByteArray typeZero = patternMessage(20, 0);
    EXPECT_FALSE(NetMessage::acceptDatagram(typeZero.constData(), 20));
    QByteArray badMagic = good;
    badMagic[3] = 0x5C;
    EXPECT_FALSE(NetMessage::acceptDatagram(badMagic.constData(), 20));
    EXPECT_FALSE(NetMessage::acceptDatagram(good.constData(), 0));
    EXPECT_FALSE(NetMessage::acceptDatagram(good.constData(), -1));
    EXPECT_FALSE(NetMessage::acceptDatagram(nullptr, 20));
    const QByteArray header = patternMessage(12, NetMessage::PING);
    EXPECT_TRUE(NetMessage::acceptDatagram(header.constData(), 12));
}

TEST(NetMessageStream, BackToBackMessagesAtEveryChunkSize)
{
    NetMessage::Buffer buffer{};
    const QByteArray first = bytesOf(buffer, NetMessage::buildPing(buffer));
    const QByteArray second = patternMessage(615, NetMessage::LIVE_OUTPUT);
    const QByteArray third = patternMessage(20);
    const QByteArray stream = first + second + third;
    for (int chunk : {1, 2, 3, 5, 11, 12, 13, 64, 614, 615, 616, 4096}) {
        const auto messages = readAll(stream, chunk);
        ASSERT_EQ(messages.size(), 3u) << chunk;
        EXPECT_EQ(messages[0], first) << "an empty payload, chunk " << chunk;
        EXPECT_EQ(messages[1], second) << chunk;
        EXPECT_EQ(messages[2], third) << chunk;
    }
}

TEST(NetMessageStream, APipeGivesEveryByteOnceBufferedOrNot)
{
    // Each message is looked at before it is read: on a pipe nothing may be lost or doubled.
    NetMessage::Buffer buffer{};
    const QByteArray ping = bytesOf(buffer, NetMessage::buildPing(buffer));
    const QByteArray stream = ping + patternMessage(615, NetMessage::LIVE_OUTPUT) +
                              QByteArray("\x93\x81", 2) + ping + patternMessage(20) + ping;
    const std::vector<QByteArray> expected = {ping, patternMessage(615, NetMessage::LIVE_OUTPUT),
                                              patternMessage(20), ping};
    const QIODevice::OpenMode buffered = QIODevice::ReadOnly;
    for (const QIODevice::OpenMode mode : {buffered, buffered | QIODevice::Unbuffered}) {
        for (int chunk : {1, 5, 12, 13, 700, 4096}) {
            StreamPipe pipe;
            pipe.open(mode);
            int counter = 0;
            QByteArray received;
            std::vector<QByteArray> messages;
            for (int start = 0; start < stream.size(); start += chunk) {
                pipe.feed(stream.mid(start, chunk));
                drain(pipe, counter, received, messages);
            }
            EXPECT_EQ(messages, expected)
                << "unbuffered " << bool(mode & QIODevice::Unbuffered) << ", chunk " << chunk;
        }
    }
}

TEST(NetMessageStream, ABrokenMagicLosesThatMessageAndResynchronises)
{
    const QByteArray lost = patternMessage(20);
    const QByteArray next = patternMessage(24);
    const QByteArray stream = QByteArray("\x93", 1) + lost + next;
    for (int chunk : {1, 7, 100}) {
        const auto messages = readAll(stream, chunk);
        ASSERT_EQ(messages.size(), 1u) << chunk;
        EXPECT_EQ(messages[0], next);
    }
    const auto afterNoise = readAll(QByteArray("garbage\x93\x81x") + next, 3);
    ASSERT_EQ(afterNoise.size(), 1u) << "noise and a broken partial magic are skipped";
    EXPECT_EQ(afterNoise[0], next);
    // A partial magic followed at once by a message: its first byte breaks the match.
    EXPECT_TRUE(readAll(QByteArray("\x93\x81\x7F") + next, 3).empty());
}

TEST(NetMessageStream, LengthsOutsideTheHeaderAndTheLimitAreDropped)
{
    const QByteArray next = patternMessage(20);
    const QByteArray longest = patternMessage(10000);
    const auto whole = readAll(longest + next, 1000);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0], longest);
    for (int length : {10001, 65535, 0, 1, 11}) {
        QByteArray bad = patternMessage(20);
        bad[6] = char(length >> 8);
        bad[7] = char(length & 0xFF);
        const auto messages = readAll(bad + next, 5);
        ASSERT_EQ(messages.size(), 1u) << length;
        EXPECT_EQ(messages[0], next) << length;
    }
}

TEST(NetMessageStream, EachMessageLeavesTheDeviceRightAtItsEnd)
{
    const std::vector<int> lengths{615, 12, NetMessage::MAX_STREAM_LENGTH, 40, 615};
    QByteArray stream;
    for (const int length : lengths)
        stream += patternMessage(length);
    for (const auto mode : {QIODevice::ReadOnly, QIODevice::ReadWrite}) {
        QByteArray data = stream;
        QBuffer device(&data);
        device.open(mode);
        int counter = 0;
        QByteArray buffer;
        qint64 end = 0;
        for (const int length : lengths) {
            const auto message = NetMessage::readStreamMessage(&device, counter, buffer);
            ASSERT_TRUE(message) << length;
            EXPECT_EQ(QByteArray(message->data(), message->length()), patternMessage(length));
            end += length;
            EXPECT_EQ(device.pos(), end) << length;
            EXPECT_EQ(counter, 0);
        }
    }
}

TEST(NetMessageStream, NothingAvailableOrAStaleCounterNeverReadsOutside)
{
    QBuffer device;
    device.open(QIODevice::ReadWrite);
    int counter = 0;
    QByteArray buffer;
    EXPECT_FALSE(NetMessage::readStreamMessage(&device, counter, buffer)) << "nothing available";
    EXPECT_FALSE(NetMessage::readStreamMessage(nullptr, counter, buffer));
    counter = 9; // a counter that does not fit the buffer
    const QByteArray message = patternMessage(16);
    device.write(message);
    device.seek(0);
    std::optional<NetMessage::Message> read;
    for (int i = 0; i < 4 && !read; ++i)
        read = NetMessage::readStreamMessage(&device, counter, buffer);
    ASSERT_TRUE(read) << "a counter beyond the buffer starts the search again";
    EXPECT_EQ(QByteArray(read->data(), read->length()), message);
    EXPECT_EQ(counter, 0);
}

TEST(NetMessageStream, ReadsFromALoopbackSocketPair)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    QTcpSocket sender;
    sender.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), server.serverPort());
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket* receiver = server.nextPendingConnection();
    ASSERT_NE(receiver, nullptr);
    ASSERT_TRUE(sender.waitForConnected(5000));

    std::vector<QByteArray> sent;
    QByteArray stream;
    for (int i = 0; i < 50; ++i) {
        sent.push_back(patternMessage(12 + (i * 97) % 1200));
        stream += sent.back();
    }
    for (int start = 0; start < stream.size(); start += 333) {
        sender.write(stream.mid(start, 333));
        sender.flush();
    }
    int counter = 0;
    QByteArray buffer;
    std::vector<QByteArray> received;
    QElapsedTimer timer;
    timer.start();
    while (received.size() < sent.size() && timer.elapsed() < 10000) {
        sender.waitForBytesWritten(10);
        receiver->waitForReadyRead(50);
        drain(*receiver, counter, buffer, received);
    }
    EXPECT_EQ(received, sent);
}
