// The fuzz targets' entry functions over inputs the tests make: built messages of every kind
// behind each other at every read size, every truncation, and seeded random bytes with the
// magic planted. They abort on a stall or a broken message; the sanitizer builds catch reads
// outside the received bytes.
#include "net_message_fuzz_entries.h"

#include "network/message/device_payloads.h"
#include "network/message/discovery_datagram.h"
#include "network/message/output_payloads.h"
#include "network/message/session_payloads.h"
#include "network/message/status_payloads.h"
#include "network/message/transfer_payloads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace NetMessage;

namespace {

template <typename Add> void addSettingsAndDeviceMessages(Buffer& buffer, Add add)
{
    NodeStatus status;
    status.userAccounts = {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
    status.attachedDevices = {{111, 1}};
    LargeBuffer large{};
    const int statusLength = buildStatus(large, status);
    std::memcpy(buffer.data(), large.data(), std::size_t(statusLength));
    add(statusLength);
    add(buildSetAddress(buffer, Subject{7, QStringLiteral("S")}, NodeNetworkSettings()));
    add(buildSetClock(buffer, DateTime(1, 2, 3, 4, 5, 6, 7)));
    add(buildDisplaySettings(buffer, 111, DisplaySettings{1, 2, 3, 4, 5}));
    add(buildProvisionKey(buffer, QByteArray("key")));
    const char chunk[] = "chunk";
    add(buildTransferStart(buffer, PROJECT_STREAM, 5, chunk, 5));
    const std::set<QUuid> uuids{QUuid::createUuid(), QUuid::createUuid()};
    auto next = uuids.cbegin();
    add(buildResourceList(buffer, next, uuids.cend()));
    add(buildLogText(buffer, chunk, 5));
    add(buildU64List(buffer, {1, 2}));
    add(buildDataBlock(buffer, 1, QUuid(), 2, 3, QByteArray("block")));
    add(buildRdmDevice(buffer, Rdm::UniverseKey{1, 0}, Rdm::DeviceInfo()));
    add(buildRdmDescription(buffer, RdmDescriptionReport{{}, 0x0080, {}, QByteArray("text")}));
    add(buildDaliTextPair(buffer, DaliInterface{}, "ab", "cd"));
    add(buildDaliLongTextPair(buffer, DaliInterface{}, "ab", "cdef"));
    std::array<char, DEVICE_EVENT_RECORD_SIZE> record{};
    add(buildDeviceEvent(buffer, record.data(), "x", "y"));
    ScriptApi::Variant text;
    text.setString("variable");
    add(buildTrigger(buffer, 0, QUuid(), 0, 0, false, {text, ScriptApi::Variant()}));
    add(buildTextPair(buffer, 0, QUuid(), 0, QStringLiteral("a"), QStringLiteral("b")));
    add(buildTextPairSetting(buffer, 0, TextPair{QStringLiteral("k"), QStringLiteral("v"), 1}));
}

std::vector<QByteArray> builtMessages()
{
    std::vector<QByteArray> messages;
    Buffer buffer{};
    const auto add = [&](int length) { messages.emplace_back(buffer.data(), length); };
    const Subject subject{10, QStringLiteral("TS-1")};
    add(buildResult(buffer, 0x22, 1));
    add(buildIdentify(buffer, true));
    add(buildAuthSessionInfo(buffer, 4, 99));
    add(buildAuthLogin(buffer, QString(), true, QByteArray(32, 'd'), std::nullopt));
    add(buildAuthLogin(buffer, QStringLiteral("u"), false, QByteArray(32, 'd'), subject));
    add(buildAuthSetPassword(buffer, QStringLiteral("u"), QByteArray(), true, subject));
    InfoRecord info;
    info.extended = true;
    info.layout = 1;
    info.entries = {{{1, 1}, 1}, {{2, 2}, 2}};
    add(buildInfo(buffer, info));
    info.layout = 0;
    add(buildInfo(buffer, info));
    add(buildAnnounce(buffer, 7, 0, QStringLiteral("S"), {}, 1, 1, QStringLiteral("N")));
    add(buildDescriptor(buffer, 7, 0, QStringLiteral("S"), {}, 1));
    add(buildNameList(buffer, 0, {{QStringLiteral("a"), QStringLiteral("b")}}));
    add(buildUserAdd(buffer, QStringLiteral("a"), 1, QByteArray(32, 'p')));
    add(buildUserRemove(buffer, QStringLiteral("a")));
    add(buildPing(buffer));
    addSettingsAndDeviceMessages(buffer, add);
    return messages;
}

int runStream(const QByteArray& stream, std::uint8_t step)
{
    QByteArray input(1, char(step));
    input += stream;
    return fuzzNetMessageStream(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                std::size_t(input.size()));
}

int runDatagram(const QByteArray& bytes)
{
    return fuzzNetMessageDatagram(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  std::size_t(bytes.size()));
}

} // namespace

TEST(NetMessageFuzzEntries, BuiltMessagesAtEveryReadSizeAndEveryCut)
{
    QByteArray stream;
    for (const QByteArray& message : builtMessages())
        stream += message;
    for (int step = 0; step < 64; ++step)
        EXPECT_EQ(runStream(stream, std::uint8_t(step)), 0);
    for (const QByteArray& message : builtMessages()) {
        for (int cut = 0; cut <= message.size(); ++cut) {
            EXPECT_EQ(runDatagram(message.left(cut)), 0);
            EXPECT_EQ(runStream(message.left(cut) + builtMessages().back(), 3), 0);
        }
    }
}

TEST(NetMessageFuzzEntries, SeededRandomBytesWithPlantedHeaders)
{
    std::mt19937 random(174);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes(1 + int(random() % 1500), '\0');
        for (char& b : bytes)
            b = char(byte(random));
        // Plant a magic with a random length and type at a random place.
        const int at = int(random() % std::uint32_t(bytes.size()));
        bytes.replace(at, 4, QByteArray("\x93\x81\x7F\x5D", 4));
        EXPECT_EQ(runStream(bytes, std::uint8_t(byte(random))), 0);
        EXPECT_EQ(runDatagram(bytes), 0);
        EXPECT_EQ(fuzzDiscoveryDatagram(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        std::size_t(bytes.size())),
                  0);
    }
    const QByteArray reply = buildDiscoveryReply(QStringLiteral("(type=7)"));
    for (int cut = 0; cut <= reply.size(); ++cut)
        EXPECT_EQ(fuzzDiscoveryDatagram(reinterpret_cast<const std::uint8_t*>(reply.constData()),
                                        std::size_t(cut)),
                  0);
}
