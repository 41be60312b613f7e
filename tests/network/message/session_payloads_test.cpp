// Session, identity and login payloads: every builder read back by the codec's readers and by
// the independent python peer (tests/tools/net_message_peer.py), the login layouts byte for
// byte, INFO's two extension layouts and limits, ANNOUNCE defaults, USER_EDIT present bits, the
// subject readers, and neutral answers for other types and short messages.
#include "network/message/session_payloads.h"

#include "network/message/net_message_peer.h"

#include "protocols/login_digest.h"
#include "protocols/python_script.h"
#include "support/test_data_dir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

using namespace NetMessage;

namespace {

QJsonObject peerDecode(const Buffer& buffer, int length)
{
    return NetMessagePeer::decode(buffer.data(), length);
}

QByteArray peerEncode(const QJsonObject& spec)
{
    return NetMessagePeer::encode(spec);
}

Message view(const Buffer& buffer, int length)
{
    return Message(buffer.data(), length);
}

QByteArray digestOf(char fill)
{
    return QByteArray(DIGEST_SIZE, fill);
}

const Subject station{10, QStringLiteral("TS-000123")};

struct RoundTrip
{
    const char* name;
    std::function<int(Buffer&)> build;
    int length;
    std::uint16_t type;
    std::function<void(const Message&)> readBack;
    // Fields the peer must decode alike (JSON key, value).
    QJsonObject peer;
};

std::vector<RoundTrip> roundTrips()
{
    return {
        {"RESULT",
         [](Buffer& b) { return buildResult(b, SET_CONFIGURATION, 7); },
         20,
         RESULT,
         [](const Message& m) {
             EXPECT_EQ(resultRequestType(m), 0x22u);
             EXPECT_EQ(resultCode(m), 7u);
         },
         {{"request", 0x22}, {"code", 7}}},
        {"IDENTIFY",
         [](Buffer& b) { return buildIdentify(b, true); },
         13,
         IDENTIFY,
         [](const Message& m) { EXPECT_TRUE(identifyOn(m)); },
         {{"on", 1}}},
        {"AUTH_SESSION_INFO",
         [](Buffer& b) { return buildAuthSessionInfo(b, 0x5, 0xDEADBEEF); },
         21,
         AUTHENTICATION,
         [](const Message& m) {
             EXPECT_EQ(authSubCode(m), AUTH_SESSION_INFO);
             EXPECT_EQ(authRights(m), 0x5u);
             EXPECT_EQ(authSessionKey(m), 0xDEADBEEFu);
         },
         {{"sub", 0}, {"rights", 5}, {"key", double(0xDEADBEEFu)}}},
        {"AUTH_LOGIN admin",
         [](Buffer& b) { return buildAuthLogin(b, QString(), true, digestOf('d'), std::nullopt); },
         45,
         AUTHENTICATION,
         [](const Message& m) {
             EXPECT_EQ(authUserName(m), QStringLiteral("admin"));
             EXPECT_EQ(authDigest(m), digestOf('d'));
             EXPECT_EQ(subjectDeviceType(m), 255);
         },
         {{"sub", 1}, {"user", "admin"}, {"digest", QString::fromLatin1(digestOf('d').toHex())}}},
        {"AUTH_LOGIN admin by datagram",
         [](Buffer& b) { return buildAuthLogin(b, QString(), true, digestOf('e'), station); },
         63,
         AUTHENTICATION,
         [](const Message& m) {
             EXPECT_EQ(authUserName(m), QStringLiteral("admin"));
             EXPECT_EQ(authDigest(m), digestOf('e'));
             EXPECT_EQ(subjectDeviceType(m), 10);
             EXPECT_EQ(subjectSerial(m), station.serial);
         },
         {{"user", "admin"}, {"subject", QJsonObject{{"type", 10}, {"serial", "TS-000123"}}}}},
        {"AUTH_LOGIN user",
         [](Buffer& b) {
             return buildAuthLogin(b, QStringLiteral("operator"), false, digestOf('f'),
                                   std::nullopt);
         },
         73,
         AUTHENTICATION,
         [](const Message& m) {
             EXPECT_EQ(authUserName(m), QStringLiteral("operator"));
             EXPECT_EQ(authDigest(m), digestOf('f'));
         },
         {{"user", "operator"}, {"digest", QString::fromLatin1(digestOf('f').toHex())}}},
        {"AUTH_LOGIN user by datagram",
         [](Buffer& b) {
             return buildAuthLogin(b, QStringLiteral("operator"), false, digestOf('g'), station);
         },
         91,
         AUTHENTICATION,
         [](const Message& m) {
             EXPECT_EQ(authUserName(m), QStringLiteral("operator"));
             EXPECT_EQ(authDigest(m), digestOf('g'));
             EXPECT_EQ(subjectDeviceType(m), 10);
             EXPECT_EQ(subjectSerial(m), station.serial);
         },
         {{"user", "operator"}, {"subject", QJsonObject{{"type", 10}, {"serial", "TS-000123"}}}}},
        {"AUTH_LOGIN_RESULT",
         [](Buffer& b) { return buildAuthLoginResult(b, 0x7); },
         17,
         AUTHENTICATION,
         [](const Message& m) {
             EXPECT_EQ(authSubCode(m), AUTH_LOGIN_RESULT);
             EXPECT_EQ(authRights(m), 0x7u);
             EXPECT_FALSE(authSessionKey(m));
         },
         {{"sub", 2}, {"rights", 7}}},
        {"AUTH_SET_PASSWORD",
         [](Buffer& b) {
             return buildAuthSetPassword(b, QStringLiteral("guest"), digestOf('h'), false, station);
         },
         91,
         AUTHENTICATION,
         [](const Message& m) {
             EXPECT_EQ(authUserName(m), QStringLiteral("guest"));
             EXPECT_EQ(authDigest(m), digestOf('h'));
             EXPECT_EQ(subjectDeviceType(m), 10);
             EXPECT_EQ(subjectSerial(m), station.serial);
         },
         {{"sub", 3}, {"user", "guest"}, {"digest", QString::fromLatin1(digestOf('h').toHex())}}},
        {"INFO_REQUEST",
         [](Buffer& b) { return buildInfoRequest(b); },
         12,
         INFO_REQUEST,
         [](const Message& m) { EXPECT_EQ(m.version(), 1); },
         {{"version", 1}}},
        {"ANNOUNCE named",
         [](Buffer& b) {
             return buildAnnounce(b, 7, 2, QStringLiteral("LPC-00042"), {3, 1, 4, 0x41}, 2, 38010,
                                  QStringLiteral("Lobby"));
         },
         53,
         ANNOUNCE,
         [](const Message& m) {
             EXPECT_EQ(announceDeviceType(m), 7);
             EXPECT_EQ(announceVariant(m), 2);
             EXPECT_EQ(announceSerial(m), QStringLiteral("LPC-00042"));
             EXPECT_EQ(announceFirmwareVersion(m), (FirmwareVersion{3, 1, 4, 0x41}));
             EXPECT_EQ(announceRevision(m), 2);
             EXPECT_EQ(announcePort(m), 38010);
             EXPECT_EQ(announceName(m), QStringLiteral("Lobby"));
         },
         {{"device", 7}, {"serial", "LPC-00042"}, {"port", 38010}, {"name", "Lobby"}}},
        {"DESCRIPTOR_REQUEST",
         [](Buffer& b) { return buildDescriptorRequest(b); },
         12,
         DESCRIPTOR_REQUEST,
         [](const Message& m) { EXPECT_EQ(m.version(), 1); },
         {{"version", 1}}},
        {"DESCRIPTOR",
         [](Buffer& b) {
             return buildDescriptor(b, 112, 1, QStringLiteral("RIO-9"), {1, 2, 3, 0x05}, 4);
         },
         35,
         DESCRIPTOR,
         [](const Message& m) {
             EXPECT_EQ(subjectDeviceType(m), 112);
             EXPECT_EQ(subjectSerial(m), QStringLiteral("RIO-9"));
             EXPECT_EQ(descriptorVariant(m), 1);
             EXPECT_EQ(descriptorFirmwareVersion(m), (FirmwareVersion{1, 2, 3, 0}))
                 << "a release number reads as 0";
             EXPECT_EQ(descriptorRevision(m), 4);
         },
         {{"device", 112}, {"serial", "RIO-9"}, {"revision", 4}}},
        {"NAME_LIST",
         [](Buffer& b) {
             return buildNameList(b, 0,
                                  {{QStringLiteral("Foyer"), QStringLiteral("A1")},
                                   {QString(32, QLatin1Char('n')), QString(20, QLatin1Char('s'))}});
         },
         14 + 2 * 48,
         NAME_LIST,
         [](const Message& m) {
             EXPECT_EQ(nameListOperation(m), 0);
             const auto names = nameListEntries(m);
             ASSERT_EQ(names.size(), 2u);
             EXPECT_EQ(names[0].first, QStringLiteral("Foyer"));
             EXPECT_EQ(names[1].first, QString(32, QLatin1Char('n')));
             EXPECT_EQ(names[1].second, QString(15, QLatin1Char('s')));
         },
         {{"operation", 0}}},
        {"PING",
         [](Buffer& b) { return buildPing(b); },
         12,
         PING,
         [](const Message&) {},
         {{"type", PING}}},
        {"USER_EDIT add",
         [](Buffer& b) { return buildUserAdd(b, QStringLiteral("ann"), 0x3, digestOf('p')); },
         106,
         USER_EDIT,
         [](const Message& m) {
             const auto edit = readUserEdit(m);
             ASSERT_TRUE(edit);
             EXPECT_EQ(edit->operation, USER_ADD);
             EXPECT_EQ(edit->userName, QStringLiteral("ann"));
             EXPECT_EQ(edit->newName, QStringLiteral("ann"));
             EXPECT_EQ(edit->rights, 0x3u);
             EXPECT_EQ(edit->passwordDigest, digestOf('p'));
         },
         {{"present", 7}, {"user", "ann"}, {"new", "ann"}, {"rights", 3}}},
        {"USER_EDIT remove",
         [](Buffer& b) { return buildUserRemove(b, QStringLiteral("ann")); },
         42,
         USER_EDIT,
         [](const Message& m) {
             const auto edit = readUserEdit(m);
             ASSERT_TRUE(edit);
             EXPECT_EQ(edit->operation, USER_REMOVE);
             EXPECT_EQ(edit->userName, QStringLiteral("ann"));
             EXPECT_FALSE(edit->newName || edit->rights || edit->passwordDigest);
         },
         {{"operation", 1}, {"user", "ann"}}},
        {"USER_EDIT guest",
         [](Buffer& b) { return buildGuestRights(b, 0x1); },
         106,
         USER_EDIT,
         [](const Message& m) {
             const auto edit = readUserEdit(m);
             ASSERT_TRUE(edit);
             EXPECT_EQ(edit->operation, USER_GUEST_RIGHTS);
             EXPECT_TRUE(edit->userName.isEmpty());
             EXPECT_FALSE(edit->newName);
             EXPECT_EQ(edit->rights, 0x1u);
         },
         {{"operation", 3}, {"present", 2}, {"user", ""}, {"new", ""}}},
    };
}

} // namespace

TEST(SessionPayloads, EveryBuilderReadsBackAndThePeerAgrees)
{
    const bool havePython = !systemPython().isEmpty();
    for (const RoundTrip& trip : roundTrips()) {
        SCOPED_TRACE(trip.name);
        Buffer buffer;
        buffer.fill(char(0xA5)); // builders must write every byte they send
        const int length = trip.build(buffer);
        ASSERT_EQ(length, trip.length);
        const Message message = view(buffer, length);
        EXPECT_TRUE(acceptDatagram(buffer.data(), length));
        EXPECT_EQ(message.length(), length);
        EXPECT_EQ(message.type(), trip.type);
        EXPECT_EQ(message.tag(), 0);
        trip.readBack(message);
        if (!havePython)
            continue;
        const QJsonObject decoded = peerDecode(buffer, length);
        ASSERT_FALSE(decoded.contains(QStringLiteral("error")))
            << decoded.value("error").toString().toStdString();
        EXPECT_EQ(decoded.value("length").toInt(), length);
        EXPECT_EQ(decoded.value("type").toInt(), trip.type);
        for (auto it = trip.peer.begin(); it != trip.peer.end(); ++it)
            EXPECT_EQ(decoded.value(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST(SessionPayloads, LoginLayoutsByteForByte)
{
    Buffer buffer{};
    const QString name28 = QStringLiteral("abcdefghijklmnopqrstuvwxyz01");
    ASSERT_EQ(buildAuthLogin(buffer, name28, false, digestOf('x'), station), 91);
    EXPECT_EQ(QByteArray(buffer.data() + 13, 28), name28.toUtf8()) << "no terminator";
    EXPECT_EQ(QByteArray(buffer.data() + 41, 32), digestOf('x'));
    EXPECT_EQ(QByteArray(buffer.data() + 73, 2).toHex(), QByteArray("000a"));
    EXPECT_EQ(QByteArray(buffer.data() + 75, 16), QByteArray("TS-000123").leftJustified(16, '\0'));
    EXPECT_EQ(authUserName(view(buffer, 91)), name28);

    ASSERT_EQ(buildAuthLogin(buffer, QStringLiteral("ignored"), true, digestOf('y'), station), 63);
    EXPECT_EQ(QByteArray(buffer.data() + 13, 32), digestOf('y'));
    EXPECT_EQ(QByteArray(buffer.data() + 45, 2).toHex(), QByteArray("000a"));
    EXPECT_EQ(subjectSerial(view(buffer, 63)), station.serial);

    // A digest that is not 32 bytes (no salt configured) is refused, never sent.
    EXPECT_EQ(buildAuthLogin(buffer, QString(), true, QByteArray(), std::nullopt), 0);
    EXPECT_EQ(
        buildAuthSetPassword(buffer, QStringLiteral("a"), QByteArray(31, 'x'), false, station), 0);
    EXPECT_EQ(buildUserAdd(buffer, QStringLiteral("a"), 1, QByteArray()), 0);

    buffer.fill(char(0xA5));
    ASSERT_EQ(buildAuthSetPassword(buffer, QStringLiteral("guest"), QByteArray(), true, station),
              91);
    EXPECT_EQ(QByteArray(buffer.data() + 41, 32), QByteArray(32, '\0')) << "empty password";
}

TEST(SessionPayloads, SetAddressCredentialsReadAt78And46)
{
    Buffer buffer{};
    writeHeader(buffer, SET_ADDRESS, 106);
    writeBE16(buffer, 12, 7);
    writeTerminatedText(buffer, 14, QStringLiteral("LPC-1"), 16);
    writeBytes(buffer, 46, digestOf('k'), 32);
    writeText(buffer, 78, QStringLiteral("installer"), 28);
    EXPECT_EQ(authUserName(view(buffer, 106)), QStringLiteral("installer"));
    EXPECT_EQ(authDigest(view(buffer, 106)), digestOf('k'));
    EXPECT_EQ(subjectDeviceType(view(buffer, 106)), 7);
    EXPECT_EQ(subjectSerial(view(buffer, 106)), QStringLiteral("LPC-1"));
    writeHeader(buffer, SET_ADDRESS, 46);
    EXPECT_EQ(authUserName(view(buffer, 46)), QStringLiteral("admin"));
    EXPECT_TRUE(authDigest(view(buffer, 46)).isEmpty());
}

TEST(SessionPayloads, LoginDigestFieldEqualsSha256sumOfTheProtocolOrder)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sha256sum"));
    if (tool.isEmpty())
        GTEST_SKIP() << "sha256sum is not installed";
    const auto sha256sum = [&tool](const QByteArray& bytes) {
        QProcess process;
        process.start(tool, QStringList());
        process.write(bytes);
        process.closeWriteChannel();
        process.waitForFinished(30000);
        return QByteArray::fromHex(process.readAllStandardOutput().left(64));
    };
    // A salt made for this test only.
    const QByteArray salt =
        QByteArray::fromHex("00112233445566778899aabbccddeeff0f1e2d3c4b5a69788796a5b4c3d2");
    ASSERT_EQ(salt.size(), 30);
    const QByteArray prefix = salt.left(15);
    const QByteArray suffix = salt.mid(15);
    const QString password = QString::fromUtf8("S\xC3\xA9same");
    const QByteArray passwordBytes = sha256sum(prefix + password.toUtf8() + suffix);
    for (const auto& [key, digits] :
         {std::pair<std::uint32_t, const char*>{0, "0"}, {4294967295u, "4294967295"}}) {
        Buffer buffer{};
        const int length =
            buildAuthLogin(buffer, QString(), true, loginDigest(password, key, salt), std::nullopt);
        ASSERT_EQ(length, 45);
        EXPECT_EQ(authDigest(view(buffer, length)),
                  sha256sum(suffix + passwordBytes + QByteArray(digits) + prefix))
            << digits;
    }
    Buffer buffer{};
    ASSERT_EQ(buildAuthSetPassword(buffer, QStringLiteral("admin"), passwordDigest(password, salt),
                                   false, station),
              91);
    EXPECT_EQ(authDigest(view(buffer, 91)), passwordBytes);
}

TEST(SessionPayloads, InfoBaseAndRevision)
{
    InfoRecord info;
    info.deviceType = 7;
    info.variant = 3;
    info.serial = QStringLiteral("LPC-77");
    info.version = {2, 14, 0, 0x82};
    info.subnetPrefix = 24;
    info.webHttpPort = 80;
    info.webHttpsPort = 443;
    info.revision = 4;
    info.initialised = true;
    Buffer buffer{};
    ASSERT_EQ(buildInfo(buffer, info), 44);
    Message message = view(buffer, 44);
    EXPECT_EQ(subjectDeviceType(message), 7);
    EXPECT_EQ(subjectSerial(message), info.serial);
    EXPECT_EQ(infoVariant(message), 3);
    EXPECT_EQ(infoFirmwareVersion(message), info.version);
    EXPECT_EQ(infoSubnetPrefix(message), 24);
    EXPECT_EQ(infoWebHttpPort(message), 80);
    EXPECT_EQ(infoWebHttpsPort(message), 443);
    EXPECT_EQ(infoRevision(message), 4);
    EXPECT_TRUE(infoInitialised(message));
    EXPECT_TRUE(infoProjectUuid(message).isNull());
    EXPECT_FALSE(infoTime(message));
    EXPECT_TRUE(infoEntries(message).empty());

    writeHeader(buffer, INFO, 43);
    message = view(buffer, 43);
    EXPECT_EQ(infoRevision(message), 1) << "shorter than 44 bytes";
    EXPECT_FALSE(infoInitialised(message));
}

TEST(SessionPayloads, InfoExtensionsInBothLayoutsAgreeWithThePeer)
{
    const QUuid project =
        QUuid::fromString(QStringLiteral("{6f1c2a3b-4d5e-4f60-8172-93a4b5c6d7e8}"));
    for (std::uint16_t layout : {std::uint16_t(0), std::uint16_t(1)}) {
        SCOPED_TRACE(layout);
        InfoRecord info;
        info.deviceType = 10;
        info.serial = QStringLiteral("TS-5");
        info.layout = layout;
        info.extended = true;
        info.projectUuid = project;
        info.value = 0x1234;
        info.time = 1262304000 + 86400;
        info.text = QStringLiteral("Harbour walk");
        info.entries = {{{2, 1}, 5}, {{1, 9}, 0xFFFFFFFF}, {{1, 2}, 7}};
        Buffer buffer{};
        const int length = buildInfo(buffer, info);
        EXPECT_EQ(length, layout == 1 ? 198 + 18 : 62 + 18 + 4);
        const Message message = view(buffer, length);
        EXPECT_EQ(message.version(), layout);
        EXPECT_EQ(infoProjectUuid(message), project);
        EXPECT_EQ(infoValue(message), 0x1234);
        EXPECT_EQ(infoTime(message), info.time);
        EXPECT_EQ(infoText(message), layout == 1 ? info.text : QString());
        EXPECT_EQ(infoEntries(message), info.entries);
        EXPECT_EQ(infoEntries(message).begin()->first,
                  (std::pair<std::uint8_t, std::uint8_t>{1, 2}));
        if (systemPython().isEmpty())
            continue;
        const QJsonObject decoded = peerDecode(buffer, length);
        EXPECT_EQ(decoded.value("uuid").toString(), project.toString(QUuid::WithoutBraces));
        EXPECT_EQ(decoded.value("time").toDouble(), double(info.time));
        EXPECT_EQ(decoded.value("entries").toArray().size(), 3);
        // The peer's own encoding reads back through the codec. The one entry is a value:
        // braces around a single QJsonArray copy it with one compiler and nest it with another.
        QJsonObject spec{{"kind", "info"},
                         {"version", layout},
                         {"device", 10},
                         {"variant", 0},
                         {"serial", "TS-5"},
                         {"firmware", QJsonArray{1, 2, 3, 0}},
                         {"prefix", 16},
                         {"http", 0},
                         {"https", 8443},
                         {"revision", 2},
                         {"initialised", 0},
                         {"time", 1262304000 - 50},
                         {"uuid", project.toString(QUuid::WithoutBraces)},
                         {"value", 9},
                         {"text", "Peer"},
                         {"entries", QJsonArray{QJsonValue(QJsonArray{4, 4, 44})}}};
        const QByteArray encoded = peerEncode(spec);
        ASSERT_FALSE(encoded.isEmpty());
        const Message peer(encoded.constData(), int(encoded.size()));
        EXPECT_TRUE(acceptDatagram(encoded.constData(), encoded.size()));
        EXPECT_EQ(infoWebHttpsPort(peer), 8443);
        EXPECT_EQ(infoRevision(peer), 2);
        EXPECT_EQ(infoTime(peer), 1262304000) << "a time before 2010 is sent as 0";
        EXPECT_EQ(infoText(peer), layout == 1 ? QStringLiteral("Peer") : QString());
        EXPECT_EQ(infoEntries(peer).at({4, 4}), 44u);
    }
}

TEST(SessionPayloads, InfoTimeBefore2010AndEntryLimits)
{
    InfoRecord info;
    info.extended = true;
    info.layout = 1;
    info.time = 1000;
    for (int i = 0; i < 200; ++i)
        info.entries[{std::uint8_t(i / 10), std::uint8_t(i % 10)}] = std::uint32_t(i);
    Buffer buffer{};
    int length = buildInfo(buffer, info);
    // Entries from 198 while the length before each is at most 1049: the last starts at 1044.
    EXPECT_EQ(length, 198 + 142 * 6);
    EXPECT_LE(length, BUFFER_SIZE);
    Message message = view(buffer, length);
    EXPECT_EQ(message.be32(66), 0u);
    EXPECT_EQ(infoTime(message), 1262304000);
    EXPECT_EQ(infoEntries(message).size(), 142u);
    EXPECT_EQ(message.be16(62), 142);
    // A count past `length` refuses the whole list.
    writeBE16(buffer, 62, 143);
    EXPECT_TRUE(infoEntries(view(buffer, length)).empty());
    writeBE16(buffer, 62, 142);

    info.layout = 0;
    length = buildInfo(buffer, info);
    EXPECT_LE(length, BUFFER_SIZE);
    EXPECT_EQ((length - 66) % 6, 0);
    message = view(buffer, length);
    EXPECT_EQ(infoTime(message), 1262304000);
    EXPECT_EQ(infoEntries(message).size(), std::size_t((length - 66) / 6));
    // Version 0 without the time: a length where (length - 66) % 6 != 0.
    writeHeader(buffer, INFO, 62 + 12);
    EXPECT_FALSE(infoTime(view(buffer, 74)));
    EXPECT_EQ(infoEntries(view(buffer, 74)).size(), 2u);
}

TEST(SessionPayloads, AnnounceDefaultsAndOtherTypes)
{
    Buffer buffer{};
    ASSERT_EQ(
        buildAnnounce(buffer, 7, 0, QStringLiteral("LPC-1"), {1, 0, 0, 0}, 3, 38009, std::nullopt),
        37);
    EXPECT_EQ(announcePort(view(buffer, 37)), 38009);
    EXPECT_TRUE(announceName(view(buffer, 37)).isEmpty());
    writeHeader(buffer, ANNOUNCE, 36);
    EXPECT_EQ(announcePort(view(buffer, 36)), 38008) << "length at most 36";
    EXPECT_EQ(announceRevision(view(buffer, 36)), 3);
    writeHeader(buffer, ANNOUNCE, 34);
    EXPECT_EQ(announceRevision(view(buffer, 34)), -1);
    EXPECT_EQ(announcePort(view(buffer, 34)), 38008);

    buildPing(buffer);
    const Message other = view(buffer, 12);
    EXPECT_EQ(announceDeviceType(other), 255);
    EXPECT_EQ(announceRevision(other), -1);
    EXPECT_TRUE(announceSerial(other).isEmpty());
}

TEST(SessionPayloads, UserEditChangeWritesOnlyWhatIsGiven)
{
    Buffer buffer;
    buffer.fill(char(0xA5));
    ASSERT_EQ(
        buildUserChange(buffer, QStringLiteral("ann"), std::nullopt, std::nullopt, digestOf('q')),
        106);
    EXPECT_EQ(std::uint8_t(buffer[13]), 0x4);
    EXPECT_EQ(QByteArray(buffer.data() + 42, 28), QByteArray(28, '\0'));
    EXPECT_EQ(QByteArray(buffer.data() + 70, 4), QByteArray(4, '\0'));
    const auto edit = readUserEdit(view(buffer, 106));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->operation, USER_CHANGE);
    EXPECT_FALSE(edit->newName);
    EXPECT_FALSE(edit->rights);
    EXPECT_EQ(edit->passwordDigest, digestOf('q'));

    ASSERT_EQ(
        buildUserChange(buffer, QStringLiteral("ann"), QStringLiteral("anna"), 0x1, std::nullopt),
        106);
    EXPECT_EQ(std::uint8_t(buffer[13]), 0x3);
    EXPECT_EQ(readUserEdit(view(buffer, 106))->newName, QStringLiteral("anna"));
}

// Readers of every kind on other types and on every truncation of their message answer their
// neutral value and read nothing outside the received bytes.
TEST(SessionPayloads, ReadersOnOtherTypesAndTruncationsStayNeutral)
{
    Buffer buffer{};
    buildPing(buffer);
    const Message ping = view(buffer, 12);
    EXPECT_EQ(resultRequestType(ping), 0u);
    EXPECT_FALSE(resultCode(ping));
    EXPECT_FALSE(identifyOn(ping));
    EXPECT_EQ(authSubCode(ping), -1);
    EXPECT_EQ(authRights(ping), 0u);
    EXPECT_FALSE(authSessionKey(ping));
    EXPECT_TRUE(authUserName(ping).isEmpty());
    EXPECT_TRUE(authDigest(ping).isEmpty());
    EXPECT_EQ(infoRevision(ping), -1);
    EXPECT_EQ(descriptorRevision(ping), -1);
    EXPECT_EQ(nameListOperation(ping), -1);
    EXPECT_FALSE(readUserEdit(ping));
    EXPECT_EQ(subjectDeviceType(ping), 255);
    EXPECT_TRUE(subjectSerial(ping).isEmpty());

    // A RESULT under 20 bytes has no result code.
    buildResult(buffer, 1, 0);
    EXPECT_FALSE(resultCode(view(buffer, 19)));
    writeHeader(buffer, RESULT, 16);
    EXPECT_FALSE(resultCode(view(buffer, 16)));

    // Every cut of every built message: each reader stays within the cut bytes.
    for (const RoundTrip& trip : roundTrips()) {
        const int length = trip.build(buffer);
        for (int cut = 0; cut < length; ++cut) {
            QByteArray copy(buffer.data(), cut);
            const Message message(copy.constData(), cut);
            (void)authUserName(message);
            (void)authDigest(message);
            (void)subjectSerial(message);
            (void)infoEntries(message);
            (void)nameListEntries(message);
            (void)readUserEdit(message);
            (void)announceName(message);
            EXPECT_FALSE(acceptDatagram(copy.constData(), cut)) << trip.name << " cut " << cut;
        }
    }
}
