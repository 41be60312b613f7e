// Status, settings and clock payloads: STATUS sizes up to 30 accounts and its reading by the
// python peer and from the peer's bytes, the refusal of counts past `length`, the settings and
// address layouts byte for byte, the clock fields against python's calendar, the display
// settings forms and the provisioning key's limit.
#include "network/message/status_payloads.h"

#include "network/message/net_message_peer.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <memory>

using namespace NetMessage;

namespace {

NodeStatus statusWithAccounts(int accounts, int devices = 0)
{
    NodeStatus status;
    status.statusFlags = 0x100009;
    status.utcOffsetMinutes = -300;
    status.clockSeconds = 1767225600;
    status.projectUuid = QUuid(QStringLiteral("{6a1c0b0e-5d2f-4b7a-9c3e-2f1d0e9b8a71}"));
    status.projectText = QStringLiteral("Foyer");
    status.guestRights = 0x1;
    status.settingsWord = 0x1234;
    status.logLevel = 3;
    status.projectRevision = 7;
    for (int i = 0; i < accounts; ++i)
        status.userAccounts[QStringLiteral("user%1").arg(i, 2, 10, QLatin1Char('0'))] =
            std::uint32_t(0x01020300 + i);
    for (int i = 0; i < devices; ++i)
        status.attachedDevices.emplace_back(std::uint8_t(101 + i % 10), std::uint8_t(i));
    return status;
}

std::unique_ptr<LargeBuffer> largeBuffer()
{
    auto buffer = std::make_unique<LargeBuffer>();
    buffer->fill(char(0xAA));
    return buffer;
}

} // namespace

TEST(StatusPayload, LengthsByAccountCountAndReadBack)
{
    struct Case
    {
        int accounts, devices, length;
    };
    for (const Case c : {Case{0, 0, 232}, Case{20, 0, 872}, Case{30, 0, 1192}, Case{3, 4, 336}}) {
        auto buffer = largeBuffer();
        const NodeStatus sent = statusWithAccounts(c.accounts, c.devices);
        const int length = buildStatus(*buffer, sent);
        EXPECT_EQ(length, c.length) << c.accounts;
        NodeStatus read;
        ASSERT_TRUE(readStatus(Message(buffer->data(), length), read)) << c.accounts;
        EXPECT_EQ(read.userAccounts, sent.userAccounts);
        EXPECT_EQ(read.attachedDevices, sent.attachedDevices);
        EXPECT_EQ(read.utcOffsetMinutes, -300);
        EXPECT_EQ(read.clockSeconds, sent.clockSeconds);
        EXPECT_EQ(read.projectUuid, sent.projectUuid);
        EXPECT_EQ(read.projectText, sent.projectText);
        EXPECT_EQ(read.settingsWord, 0x1234u);
        EXPECT_EQ(read.projectRevision, 7u);
    }
}

TEST(StatusPayload, BoundsDevicesAndAccountsAndFitsItsBuffer)
{
    NodeStatus status = statusWithAccounts(300, 150);
    auto buffer = largeBuffer();
    const int length = buildStatus(*buffer, status);
    EXPECT_EQ(length, 232 + 2 * 100 + 32 * 255);
    EXPECT_LE(length, MAX_STREAM_LENGTH);
    EXPECT_EQ(std::uint8_t(buffer->at(229)), 100);
    EXPECT_EQ(std::uint8_t(buffer->at(230)), 255);
    // Nothing is written behind the message.
    EXPECT_EQ(std::uint8_t(buffer->at(std::size_t(length))), 0xAA);
}

TEST(StatusPayload, OffsetTravelsAsTwoBytesAndRightsLeastSignificantFirst)
{
    auto buffer = largeBuffer();
    NodeStatus status = statusWithAccounts(0);
    status.userAccounts[QStringLiteral("op")] = 0x00000007;
    const int length = buildStatus(*buffer, status);
    EXPECT_EQ(QByteArray(buffer->data() + 30, 2).toHex(), QByteArray("fed4"));
    EXPECT_EQ(QByteArray(buffer->data() + 232, 28).left(3), QByteArray("op\0", 3));
    EXPECT_EQ(QByteArray(buffer->data() + 260, 4).toHex(), QByteArray("07000000"));

    const QJsonObject peer = NetMessagePeer::decode(buffer->data(), length);
    if (peer.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(peer[QStringLiteral("utc")].toInt(), -300);
    EXPECT_EQ(peer[QStringLiteral("flags")].toInt(), 0x100009);
    EXPECT_EQ(peer[QStringLiteral("text")].toString(), QStringLiteral("Foyer"));
    EXPECT_EQ(peer[QStringLiteral("uuid")].toString(),
              QStringLiteral("6a1c0b0e-5d2f-4b7a-9c3e-2f1d0e9b8a71"));
    // The one inner array as a value: braces around a single QJsonArray copy it with one
    // compiler and nest it with another.
    EXPECT_EQ(peer[QStringLiteral("accounts")].toArray(),
              (QJsonArray{QJsonValue(QJsonArray{QStringLiteral("op"), 7})}));
}

TEST(StatusPayload, PeerBuiltStatusWithARepeatedNameKeepsTheFirstRights)
{
    const QByteArray bytes = NetMessagePeer::encode(
        QJsonObject{{"kind", "status"},
                    {"flags", 1},
                    {"utc", 60},
                    {"clock", 1800000000},
                    {"uuid", "00112233-4455-6677-8899-aabbccddeeff"},
                    {"text", "Hall"},
                    {"guest", 3},
                    {"devices", QJsonArray{QJsonValue(QJsonArray{111, 2})}},
                    {"accounts", QJsonArray{QJsonArray{"anna", 0x04030201}, QJsonArray{"ben", 1},
                                            QJsonArray{"anna", 7}}}});
    if (bytes.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    NodeStatus read;
    ASSERT_TRUE(readStatus(Message(bytes.constData(), int(bytes.size())), read));
    EXPECT_EQ(read.userAccounts,
              (std::map<QString, std::uint32_t>{{"anna", 0x04030201}, {"ben", 1}}));
    EXPECT_EQ(read.attachedDevices, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{111, 2}}));
    EXPECT_EQ(read.utcOffsetMinutes, 60);
    EXPECT_EQ(read.clockSeconds, 1800000000);
    EXPECT_EQ(read.projectUuid.toString(QUuid::WithoutBraces),
              QStringLiteral("00112233-4455-6677-8899-aabbccddeeff"));
    EXPECT_EQ(read.guestRights, 3u);
}

TEST(StatusPayload, CountsPastLengthAreRefusedAndTheRecordUntouched)
{
    auto buffer = largeBuffer();
    const int length = buildStatus(*buffer, statusWithAccounts(2, 1));
    NodeStatus untouched;
    untouched.projectText = QStringLiteral("kept");
    struct Case
    {
        const char* name;
        int offset;
        std::uint8_t value;
        int received;
    };
    const Case cases[] = {
        {"one more account", 230, 3, length},         {"one more device", 229, 2, length},
        {"more than 100 devices", 229, 101, length},  {"cut short", 230, 2, length - 1},
        {"shorter than the fixed part", 230, 0, 231},
    };
    for (const Case& c : cases) {
        LargeBuffer copy = *buffer;
        copy[std::size_t(c.offset)] = char(c.value);
        NodeStatus status = untouched;
        EXPECT_FALSE(readStatus(Message(copy.data(), c.received), status)) << c.name;
        EXPECT_EQ(status.projectText, QStringLiteral("kept")) << c.name;
        EXPECT_TRUE(status.userAccounts.empty()) << c.name;
    }
    Buffer other;
    NodeStatus status = untouched;
    EXPECT_FALSE(readStatus(Message(other.data(), buildStatusRequest(other)), status));
}

TEST(SettingsPayloads, ConfigurationAtItsOffsets)
{
    NodeNetworkSettings settings;
    settings.flags = 0x0B;
    settings.address = 0xC0A80A14;
    settings.netmask = 0xFFFFFF00;
    settings.gateway = 0xC0A80A01;
    settings.networkValue = 0x11223344;
    settings.sntpServer = 0x0A000001;
    settings.sntpInterval = 3600;
    settings.webHttpPort = 8080;
    settings.webHttpsPort = 8443;
    settings.statusWord = 0xAABBCCDD99887766ULL;
    settings.logLevel = 4;
    settings.dnsServer1 = 0x08080808;
    settings.dnsServer2 = 0x01010101;
    Buffer buffer;
    const int length = buildSetConfiguration(buffer, settings);
    ASSERT_EQ(length, 57);
    EXPECT_EQ(QByteArray(buffer.data() + 12, 45).toHex(), QByteArray("0000000b"
                                                                     "c0a80a14"
                                                                     "ffffff00"
                                                                     "c0a80a01"
                                                                     "11223344"
                                                                     "0a000001"
                                                                     "00000e10"
                                                                     "1f90"
                                                                     "20fb"
                                                                     "99887766"
                                                                     "04"
                                                                     "08080808"
                                                                     "01010101"));
    EXPECT_EQ(Message(buffer.data(), length).type(), SET_CONFIGURATION);
}

TEST(SettingsPayloads, AddressShortAndWithCredentials)
{
    NodeNetworkSettings settings;
    settings.flags = 1;
    settings.address = 0x0A000005;
    settings.netmask = 0xFF000000;
    settings.gateway = 0x0A000001;
    const Subject subject{7, QStringLiteral("GN-0042")};
    Buffer buffer;
    int length = buildSetAddress(buffer, subject, settings);
    ASSERT_EQ(length, 46);
    Message message(buffer.data(), length);
    EXPECT_EQ(subjectDeviceType(message), 7);
    EXPECT_EQ(subjectSerial(message), QStringLiteral("GN-0042"));
    const auto values = readSetAddress(message);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->address, 0x0A000005u);
    EXPECT_EQ(values->gateway, 0x0A000001u);
    EXPECT_EQ(authUserName(message), QStringLiteral("admin"));

    const QByteArray digest(DIGEST_SIZE, char(0x5A));
    length = buildSetAddress(buffer, subject, settings, digest, QStringLiteral("tech"));
    ASSERT_EQ(length, 106);
    message = Message(buffer.data(), length);
    EXPECT_EQ(authDigest(message), digest);
    EXPECT_EQ(authUserName(message), QStringLiteral("tech"));
    EXPECT_EQ(buildSetAddress(buffer, subject, settings, QByteArray(31, 'x')), 0);
    EXPECT_FALSE(readSetAddress(Message(buffer.data(), 40)));
}

TEST(ClockPayload, FieldsAsPythonsCalendarGivesThem)
{
    struct Case
    {
        const char* iso;
        std::uint8_t day, month, year;
    };
    const Case cases[] = {{"2000-03-01T00:00:00", 0, 2, 0},
                          {"2031-12-31T23:59:58", 30, 11, 31},
                          {"1999-07-04T12:30:15", 3, 6, 0},
                          {"2024-02-29T06:07:08", 28, 1, 24},
                          {"2026-12-20T09:00:00", 19, 11, 26}};
    for (const Case& c : cases) {
        const QDateTime time = QDateTime::fromString(QString::fromLatin1(c.iso), Qt::ISODate);
        Buffer buffer;
        const int length = buildSetClock(buffer, clockDateTime(time));
        ASSERT_EQ(length, 19);
        EXPECT_EQ(std::uint8_t(buffer[16]), c.day) << c.iso;
        EXPECT_EQ(std::uint8_t(buffer[17]), c.month) << c.iso;
        EXPECT_EQ(std::uint8_t(buffer[18]), c.year) << c.iso;
        const QByteArray peer = NetMessagePeer::encode(
            QJsonObject{{"kind", "clock"}, {"time", QString::fromLatin1(c.iso)}});
        if (!peer.isEmpty())
            EXPECT_EQ(QByteArray(buffer.data(), length).toHex(), peer.toHex()) << c.iso;
        const DateTime read = readSetClock(Message(buffer.data(), length));
        EXPECT_EQ(read.second, time.time().second());
        EXPECT_EQ(read.weekday, time.date().dayOfWeek() % 7);
        EXPECT_EQ(read.year, c.year);
    }
    Buffer other;
    EXPECT_EQ(readSetClock(Message(other.data(), buildFormatStorage(other))).year, DateTime::Unset);
}

TEST(DisplaySettingsPayload, OnlyTouchStationsCarryTheSettings)
{
    const DisplaySettings settings{1, 200, 40, 300, 0x1234};
    struct Case
    {
        std::uint8_t type;
        bool withSettings;
        int length;
    };
    for (const Case c :
         {Case{101, true, 13}, Case{110, true, 13}, Case{111, true, 20}, Case{112, true, 20},
          Case{113, true, 20}, Case{114, true, 13}, Case{111, false, 13}}) {
        Buffer buffer;
        const int length = buildDisplaySettings(
            buffer, c.type, c.withSettings ? std::optional(settings) : std::nullopt);
        EXPECT_EQ(length, c.length) << int(c.type);
        DisplaySettings read;
        EXPECT_TRUE(readDisplaySettings(Message(buffer.data(), length), read));
        EXPECT_EQ(read == settings, length == 20) << int(c.type);
    }
    Buffer buffer;
    buildDisplaySettings(buffer, 112, settings);
    EXPECT_EQ(QByteArray(buffer.data() + 12, 8).toHex(), QByteArray("7001c828012c1234"));
    DisplaySettings read;
    EXPECT_FALSE(
        readDisplaySettings(Message(buffer.data(), buildDisplaySettingsRequest(buffer)), read));
}

TEST(ProvisioningAndCloudPayloads, KeyCutAt1040AndStates)
{
    Buffer buffer;
    const QByteArray longKey(2000, 'k');
    int length = buildProvisionKey(buffer, longKey);
    EXPECT_EQ(length, 16 + 1040);
    EXPECT_EQ(readProvisionKey(Message(buffer.data(), length)), longKey.left(1040));
    length = buildProvisionKey(buffer, QByteArray("abc"));
    EXPECT_EQ(length, 19);
    EXPECT_EQ(readProvisionKey(Message(buffer.data(), length)), QByteArray("abc"));
    // A count past the bytes reads nothing.
    writeBE32(buffer, 12, 4);
    EXPECT_TRUE(readProvisionKey(Message(buffer.data(), length)).isEmpty());

    length = buildCloudState(buffer, 3);
    EXPECT_EQ(length, 13);
    EXPECT_EQ(readCloudState(Message(buffer.data(), length)), 3);
    struct HeaderOnly
    {
        int (*build)(Buffer&);
        std::uint16_t type;
    };
    for (const HeaderOnly h : {HeaderOnly{buildStatusRequest, STATUS_REQUEST},
                               HeaderOnly{buildDisplaySettingsRequest, DISPLAY_SETTINGS_REQUEST},
                               HeaderOnly{buildFormatStorage, FORMAT_STORAGE},
                               HeaderOnly{buildCloudRelease, CLOUD_RELEASE}}) {
        length = h.build(buffer);
        EXPECT_EQ(length, 12);
        EXPECT_EQ(Message(buffer.data(), length).type(), h.type);
        EXPECT_EQ(readCloudState(Message(buffer.data(), length)), -1);
    }
}
