#include "network/message/session_payloads.h"

#include <algorithm>

namespace NetMessage {

namespace {

constexpr int resultLength = 20;
constexpr int identifyLength = 13;
constexpr int sessionInfoLength = 21;
constexpr int loginResultLength = 17;
constexpr int userNameWidth = 28;
constexpr int serialWidth = 16;
constexpr int subjectWidth = 2 + serialWidth;
constexpr int loginAdminLength = 45;
constexpr int loginAdminSubjectLength = 63;
constexpr int loginUserLength = 73;
constexpr int loginUserSubjectLength = 91;
constexpr int setPasswordLength = 91;
constexpr int setAddressLength = 46;
constexpr int setAddressCredentialsLength = 106;
constexpr int infoBaseLength = 44;
constexpr int infoEntryWidth = 6;
constexpr int infoV1EntriesOffset = 198;
constexpr int infoV1LastEntryStart = 1049;
constexpr int infoTextWidth = 128;
constexpr int announceShortLength = 37;
constexpr int announceNamedLength = 53;
constexpr int descriptorLength = 35;
constexpr int nameListHeaderLength = 14;
constexpr int nameListEntryWidth = 48;
constexpr int nameListMaxEntries = 21;
constexpr int userEditLength = 106;
constexpr int userRemoveLength = 42;
constexpr std::uint8_t userNewNameBit = 0x1;
constexpr std::uint8_t userRightsBit = 0x2;
constexpr std::uint8_t userDigestBit = 0x4;
const char adminUserName[] = "admin";

bool isDigest(const QByteArray& digest)
{
    return digest.size() == DIGEST_SIZE;
}

void writeSubject(Buffer& buffer, int offset, const Subject& subject)
{
    writeBE16(buffer, offset, subject.deviceType);
    writeTerminatedText(buffer, offset + 2, subject.serial, serialWidth);
}

int authSubCodeOf(const Message& message)
{
    if (message.type() != AUTHENTICATION || !message.has(12, 1))
        return -1;
    return message.u8(12);
}

// The offset of the subject of a login-family message, or 0 when it carries none.
int loginSubjectOffset(const Message& message)
{
    const int subCode = authSubCodeOf(message);
    if (subCode == AUTH_SET_PASSWORD)
        return 73;
    if (subCode != AUTH_LOGIN)
        return 0;
    if (message.length() == loginAdminSubjectLength)
        return 45;
    if (message.length() == loginUserSubjectLength)
        return 73;
    return 0;
}

std::uint32_t infoWireTime(std::int64_t unixSeconds)
{
    const std::int64_t since = unixSeconds - INFO_EPOCH;
    if (since <= 0)
        return 0;
    return std::uint32_t(std::min<std::int64_t>(since, 0xFFFFFFFFLL));
}

bool infoV0HasTime(const Message& message)
{
    const int length = message.size();
    return length >= 66 && (length - 66) % infoEntryWidth == 0;
}

} // namespace

int buildHeaderOnly(Buffer& buffer, std::uint16_t type, std::uint16_t version)
{
    writeHeader(buffer, type, HEADER_SIZE, version);
    return HEADER_SIZE;
}

int buildResult(Buffer& buffer, std::uint32_t requestType, std::uint32_t resultCode)
{
    writeHeader(buffer, RESULT, resultLength);
    writeBE32(buffer, 12, requestType);
    writeBE32(buffer, 16, resultCode);
    return resultLength;
}

int buildIdentify(Buffer& buffer, bool on)
{
    writeHeader(buffer, IDENTIFY, identifyLength);
    writeU8(buffer, 12, on ? 1 : 0);
    return identifyLength;
}

int buildAuthSessionInfo(Buffer& buffer, std::uint32_t rights, std::uint32_t sessionKey)
{
    writeHeader(buffer, AUTHENTICATION, sessionInfoLength);
    writeU8(buffer, 12, AUTH_SESSION_INFO);
    writeBE32(buffer, 13, rights);
    writeBE32(buffer, 17, sessionKey);
    return sessionInfoLength;
}

int buildAuthLogin(Buffer& buffer, const QString& userName, bool digestOnly,
                   const QByteArray& loginDigest, const std::optional<Subject>& subject)
{
    if (!isDigest(loginDigest))
        return 0;
    int length = 13;
    if (!digestOnly) {
        writeText(buffer, length, userName, userNameWidth);
        length += userNameWidth;
    }
    writeBytes(buffer, length, loginDigest, DIGEST_SIZE);
    length += DIGEST_SIZE;
    if (subject) {
        writeSubject(buffer, length, *subject);
        length += subjectWidth;
    }
    writeHeader(buffer, AUTHENTICATION, length);
    writeU8(buffer, 12, AUTH_LOGIN);
    return length;
}

int buildAuthLoginResult(Buffer& buffer, std::uint32_t rights)
{
    writeHeader(buffer, AUTHENTICATION, loginResultLength);
    writeU8(buffer, 12, AUTH_LOGIN_RESULT);
    writeBE32(buffer, 13, rights);
    return loginResultLength;
}

int buildAuthSetPassword(Buffer& buffer, const QString& userName, const QByteArray& passwordDigest,
                         bool emptyPassword, const Subject& subject)
{
    if (!emptyPassword && !isDigest(passwordDigest))
        return 0;
    writeHeader(buffer, AUTHENTICATION, setPasswordLength);
    writeU8(buffer, 12, AUTH_SET_PASSWORD);
    writeText(buffer, 13, userName, userNameWidth);
    writeBytes(buffer, 41, emptyPassword ? QByteArray() : passwordDigest, DIGEST_SIZE);
    writeSubject(buffer, 73, subject);
    return setPasswordLength;
}

int buildInfoRequest(Buffer& buffer)
{
    return buildHeaderOnly(buffer, INFO_REQUEST, 1);
}

int buildInfo(Buffer& buffer, const InfoRecord& info)
{
    writeBE16(buffer, 12, info.deviceType);
    writeBE16(buffer, 14, info.variant);
    writeTerminatedText(buffer, 16, info.serial, serialWidth);
    writeFirmwareVersion(buffer, 32, info.version);
    writeBE16(buffer, 36, info.subnetPrefix);
    writeBE16(buffer, 38, info.webHttpPort);
    writeBE16(buffer, 40, info.webHttpsPort);
    writeU8(buffer, 42, info.revision);
    writeU8(buffer, 43, info.initialised ? 1 : 0);
    int length = infoBaseLength;
    if (info.extended) {
        writeBytes(buffer, 44, info.projectUuid.toRfc4122(), 16);
        writeBE16(buffer, 60, info.value);
        if (info.layout == 1) {
            writeBE16(buffer, 64, infoV1EntriesOffset);
            writeBE32(buffer, 66, infoWireTime(info.time));
            writeText(buffer, 70, info.text, infoTextWidth);
            length = infoV1EntriesOffset;
        } else {
            length = 62;
        }
        // Version 1 keeps a 1049-byte limit before each entry; version 0 keeps room for the time.
        const int lastStart =
            info.layout == 1 ? infoV1LastEntryStart : BUFFER_SIZE - infoEntryWidth - 4;
        std::uint16_t count = 0;
        for (const auto& [key, value] : info.entries) {
            if (length > lastStart)
                break;
            writeU8(buffer, length, key.first);
            writeU8(buffer, length + 1, key.second);
            writeBE32(buffer, length + 2, value);
            length += infoEntryWidth;
            ++count;
        }
        if (info.layout == 1) {
            writeBE16(buffer, 62, count);
        } else {
            writeBE32(buffer, length, infoWireTime(info.time));
            length += 4;
        }
    }
    writeHeader(buffer, INFO, length, info.layout);
    return length;
}

int buildAnnounce(Buffer& buffer, std::uint8_t deviceType, std::uint8_t variant,
                  const QString& serial, const FirmwareVersion& version, std::uint8_t revision,
                  std::uint16_t port, const std::optional<QString>& name)
{
    const int length = name ? announceNamedLength : announceShortLength;
    writeHeader(buffer, ANNOUNCE, length);
    writeU8(buffer, 12, deviceType);
    writeU8(buffer, 13, variant);
    writeTerminatedText(buffer, 14, serial, serialWidth);
    writeFirmwareVersion(buffer, 30, version);
    writeU8(buffer, 34, revision);
    writeBE16(buffer, 35, port);
    if (name)
        writeTerminatedText(buffer, 37, *name, serialWidth);
    return length;
}

int buildDescriptorRequest(Buffer& buffer)
{
    return buildHeaderOnly(buffer, DESCRIPTOR_REQUEST, 1);
}

int buildDescriptor(Buffer& buffer, std::uint8_t deviceType, std::uint8_t variant,
                    const QString& serial, const FirmwareVersion& version, std::uint8_t revision)
{
    writeHeader(buffer, DESCRIPTOR, descriptorLength);
    writeU8(buffer, 12, deviceType);
    writeU8(buffer, 13, variant);
    writeTerminatedText(buffer, 14, serial, serialWidth);
    writeFirmwareVersion(buffer, 30, version);
    writeU8(buffer, 34, revision);
    return descriptorLength;
}

int buildNameList(Buffer& buffer, std::uint8_t operation,
                  const std::vector<std::pair<QString, QString>>& names)
{
    const int count = std::min<int>(int(names.size()), nameListMaxEntries);
    int length = nameListHeaderLength;
    for (int i = 0; i < count; ++i) {
        writeText(buffer, length, names[std::size_t(i)].first, 32);
        writeTerminatedText(buffer, length + 32, names[std::size_t(i)].second, serialWidth);
        length += nameListEntryWidth;
    }
    writeHeader(buffer, NAME_LIST, length);
    writeU8(buffer, 12, operation);
    writeU8(buffer, 13, std::uint8_t(count));
    return length;
}

int buildPing(Buffer& buffer)
{
    return buildHeaderOnly(buffer, PING);
}

namespace {

int buildUserEdit(Buffer& buffer, std::uint8_t operation, const QString& userName,
                  const std::optional<QString>& newName, const std::optional<std::uint32_t>& rights,
                  const std::optional<QByteArray>& passwordDigest)
{
    if (passwordDigest && !isDigest(*passwordDigest))
        return 0;
    std::uint8_t present = 0;
    writeHeader(buffer, USER_EDIT, userEditLength);
    writeU8(buffer, 12, operation);
    writeText(buffer, 14, userName, userNameWidth);
    writeText(buffer, 42, newName.value_or(QString()), userNameWidth);
    writeBE32(buffer, 70, rights.value_or(0));
    writeBytes(buffer, 74, passwordDigest.value_or(QByteArray()), DIGEST_SIZE);
    if (newName)
        present |= userNewNameBit;
    if (rights)
        present |= userRightsBit;
    if (passwordDigest)
        present |= userDigestBit;
    writeU8(buffer, 13, present);
    return userEditLength;
}

} // namespace

int buildUserAdd(Buffer& buffer, const QString& userName, std::uint32_t rights,
                 const QByteArray& passwordDigest)
{
    return buildUserEdit(buffer, USER_ADD, userName, userName, rights, passwordDigest);
}

int buildUserRemove(Buffer& buffer, const QString& userName)
{
    writeHeader(buffer, USER_EDIT, userRemoveLength);
    writeU8(buffer, 12, USER_REMOVE);
    writeU8(buffer, 13, 0);
    writeText(buffer, 14, userName, userNameWidth);
    return userRemoveLength;
}

int buildUserChange(Buffer& buffer, const QString& userName, const std::optional<QString>& newName,
                    const std::optional<std::uint32_t>& rights,
                    const std::optional<QByteArray>& passwordDigest)
{
    return buildUserEdit(buffer, USER_CHANGE, userName, newName, rights, passwordDigest);
}

int buildGuestRights(Buffer& buffer, std::uint32_t rights)
{
    return buildUserEdit(buffer, USER_GUEST_RIGHTS, QString(), std::nullopt, rights, std::nullopt);
}

std::uint32_t resultRequestType(const Message& message)
{
    return message.type() == RESULT ? message.be32(12) : 0;
}

std::optional<std::uint32_t> resultCode(const Message& message)
{
    if (message.type() != RESULT || !message.has(16, 4))
        return std::nullopt;
    return message.be32(16);
}

bool identifyOn(const Message& message)
{
    return message.type() == IDENTIFY && message.u8(12) != 0;
}

int authSubCode(const Message& message)
{
    return authSubCodeOf(message);
}

std::uint32_t authRights(const Message& message)
{
    const int subCode = authSubCodeOf(message);
    if (subCode != AUTH_SESSION_INFO && subCode != AUTH_LOGIN_RESULT)
        return 0;
    return message.be32(13);
}

std::optional<std::uint32_t> authSessionKey(const Message& message)
{
    if (authSubCodeOf(message) != AUTH_SESSION_INFO || !message.has(17, 4))
        return std::nullopt;
    return message.be32(17);
}

QString authUserName(const Message& message)
{
    if (message.type() == SET_ADDRESS) {
        if (message.length() == setAddressCredentialsLength)
            return message.text(78, userNameWidth);
        return message.length() == setAddressLength ? QString::fromLatin1(adminUserName)
                                                    : QString();
    }
    const int subCode = authSubCodeOf(message);
    if (subCode == AUTH_SET_PASSWORD)
        return message.text(13, userNameWidth);
    if (subCode != AUTH_LOGIN)
        return QString();
    const int length = message.size();
    if (length == loginUserLength || length == loginUserSubjectLength)
        return message.text(13, userNameWidth);
    if (length == loginAdminLength || length == loginAdminSubjectLength)
        return QString::fromLatin1(adminUserName);
    return QString();
}

QByteArray authDigest(const Message& message)
{
    if (message.type() == SET_ADDRESS)
        return message.length() == setAddressCredentialsLength ? message.bytes(46, DIGEST_SIZE)
                                                               : QByteArray();
    const int subCode = authSubCodeOf(message);
    if (subCode == AUTH_SET_PASSWORD)
        return message.bytes(41, DIGEST_SIZE);
    if (subCode != AUTH_LOGIN)
        return QByteArray();
    const int length = message.size();
    if (length == loginUserLength || length == loginUserSubjectLength)
        return message.bytes(41, DIGEST_SIZE);
    if (length == loginAdminLength || length == loginAdminSubjectLength)
        return message.bytes(13, DIGEST_SIZE);
    return QByteArray();
}

std::uint8_t infoVariant(const Message& message)
{
    return message.type() == INFO ? message.u8(15) : 0;
}

FirmwareVersion infoFirmwareVersion(const Message& message)
{
    return message.type() == INFO ? message.firmwareVersion(32) : FirmwareVersion{};
}

std::uint16_t infoSubnetPrefix(const Message& message)
{
    return message.type() == INFO ? message.be16(36) : 0;
}

std::uint16_t infoWebHttpPort(const Message& message)
{
    return message.type() == INFO ? message.be16(38) : 0;
}

std::uint16_t infoWebHttpsPort(const Message& message)
{
    return message.type() == INFO ? message.be16(40) : 0;
}

int infoRevision(const Message& message)
{
    if (message.type() != INFO)
        return -1;
    return message.size() < infoBaseLength ? 1 : message.u8(42);
}

bool infoInitialised(const Message& message)
{
    return message.type() == INFO && message.u8(43) == 1;
}

QUuid infoProjectUuid(const Message& message)
{
    if (message.type() != INFO || message.size() <= 61)
        return QUuid();
    return QUuid::fromRfc4122(message.bytes(44, 16));
}

std::uint16_t infoValue(const Message& message)
{
    return message.type() == INFO ? message.be16(60) : 0;
}

std::optional<std::int64_t> infoTime(const Message& message)
{
    if (message.type() != INFO)
        return std::nullopt;
    if (message.version() == 1) {
        if (!message.has(66, 4))
            return std::nullopt;
        return INFO_EPOCH + message.be32(66);
    }
    if (!infoV0HasTime(message))
        return std::nullopt;
    return INFO_EPOCH + message.be32(message.size() - 4);
}

QString infoText(const Message& message)
{
    if (message.type() != INFO || message.version() != 1)
        return QString();
    return message.text(70, infoTextWidth);
}

std::map<std::pair<std::uint8_t, std::uint8_t>, std::uint32_t> infoEntries(const Message& message)
{
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::uint32_t> entries;
    if (message.type() != INFO || message.size() < 62)
        return entries;
    int offset = 62;
    int count = 0;
    if (message.version() == 1) {
        offset = message.be16(64);
        count = message.be16(62);
    } else {
        const int room = message.size() - 62 - (infoV0HasTime(message) ? 4 : 0);
        count = room / infoEntryWidth;
    }
    // A list that the message does not wholly hold is refused, not read in part.
    if (offset < HEADER_SIZE || !message.has(offset, infoEntryWidth * count))
        return entries;
    for (int i = 0; i < count; ++i) {
        entries[{message.u8(offset), message.u8(offset + 1)}] = message.be32(offset + 2);
        offset += infoEntryWidth;
    }
    return entries;
}

std::uint8_t announceDeviceType(const Message& message)
{
    return message.type() == ANNOUNCE && message.has(12, 1) ? message.u8(12) : 255;
}

std::uint8_t announceVariant(const Message& message)
{
    return message.type() == ANNOUNCE ? message.u8(13) : 0;
}

QString announceSerial(const Message& message)
{
    return message.type() == ANNOUNCE ? message.text(14, serialWidth) : QString();
}

FirmwareVersion announceFirmwareVersion(const Message& message)
{
    return message.type() == ANNOUNCE ? message.firmwareVersion(30) : FirmwareVersion{};
}

int announceRevision(const Message& message)
{
    if (message.type() != ANNOUNCE || !message.has(34, 1))
        return -1;
    return message.u8(34);
}

int announcePort(const Message& message)
{
    if (message.type() != ANNOUNCE)
        return 0;
    return message.has(35, 2) ? message.be16(35) : DEFAULT_PORT;
}

QString announceName(const Message& message)
{
    if (message.type() != ANNOUNCE || message.size() != announceNamedLength)
        return QString();
    return message.text(37, serialWidth);
}

std::uint8_t descriptorVariant(const Message& message)
{
    return message.type() == DESCRIPTOR ? message.u8(13) : 0;
}

FirmwareVersion descriptorFirmwareVersion(const Message& message)
{
    return message.type() == DESCRIPTOR ? message.firmwareVersion(30) : FirmwareVersion{};
}

int descriptorRevision(const Message& message)
{
    if (message.type() != DESCRIPTOR || !message.has(34, 1))
        return -1;
    return message.u8(34);
}

int nameListOperation(const Message& message)
{
    if (message.type() != NAME_LIST || !message.has(12, 1))
        return -1;
    return message.u8(12);
}

std::vector<std::pair<QString, QString>> nameListEntries(const Message& message)
{
    std::vector<std::pair<QString, QString>> entries;
    if (message.type() != NAME_LIST)
        return entries;
    const int count = std::min<int>(message.u8(13), nameListMaxEntries);
    for (int i = 0; i < count; ++i) {
        const int offset = nameListHeaderLength + i * nameListEntryWidth;
        if (!message.has(offset, nameListEntryWidth))
            break;
        entries.emplace_back(message.text(offset, 32), message.text(offset + 32, serialWidth));
    }
    return entries;
}

std::optional<UserEdit> readUserEdit(const Message& message)
{
    if (message.type() != USER_EDIT || !message.has(14, userNameWidth))
        return std::nullopt;
    UserEdit edit;
    edit.operation = message.u8(12);
    const std::uint8_t present = message.u8(13);
    edit.userName = message.text(14, userNameWidth);
    if ((present & userNewNameBit) != 0 && message.has(42, userNameWidth))
        edit.newName = message.text(42, userNameWidth);
    if ((present & userRightsBit) != 0 && message.has(70, 4))
        edit.rights = message.be32(70);
    if ((present & userDigestBit) != 0 && message.has(74, DIGEST_SIZE))
        edit.passwordDigest = message.bytes(74, DIGEST_SIZE);
    return edit;
}

std::uint8_t subjectDeviceType(const Message& message)
{
    int offset = -1;
    switch (message.type()) {
    case SET_ADDRESS:
    case INFO:
        offset = 13;
        break;
    case DESCRIPTOR:
        offset = 12;
        break;
    case AUTHENTICATION:
        if (const int subject = loginSubjectOffset(message))
            offset = subject + 1;
        break;
    default:
        break;
    }
    return offset >= 0 && message.has(offset, 1) ? message.u8(offset) : 255;
}

QString subjectSerial(const Message& message)
{
    switch (message.type()) {
    case SET_ADDRESS:
    case DESCRIPTOR:
        return message.text(14, serialWidth);
    case INFO:
        return message.text(16, serialWidth);
    case AUTHENTICATION:
        if (const int subject = loginSubjectOffset(message))
            return message.text(subject + 2, serialWidth);
        return QString();
    default:
        return QString();
    }
}

} // namespace NetMessage
