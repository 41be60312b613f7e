// Builders and readers of the session, identity and login messages: RESULT, IDENTIFY, the
// AUTHENTICATION family, INFO_REQUEST and INFO, ANNOUNCE, DESCRIPTOR(_REQUEST), NAME_LIST, PING
// and USER_EDIT, and the readers of the node a message names. Offsets count from the first
// header byte. Builders answer the length to send, or 0 when they refuse the input (a digest
// that is not 32 bytes); readers answer the neutral value for another type or a short message.
#pragma once

#include "network/message/net_message.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace NetMessage {

enum AuthSubCode : std::uint8_t {
    AUTH_SESSION_INFO = 0,
    AUTH_LOGIN = 1,
    AUTH_LOGIN_RESULT = 2,
    AUTH_SET_PASSWORD = 3,
};

enum UserEditOperation : std::uint8_t {
    USER_ADD = 0,
    USER_REMOVE = 1,
    USER_CHANGE = 2,
    USER_GUEST_RIGHTS = 3,
};

// Seconds between 1970-01-01 and 2010-01-01, the epoch of the INFO time.
constexpr std::int64_t INFO_EPOCH = 1262304000;
constexpr int DIGEST_SIZE = 32;

// A node named inside a payload: device type and serial (at most 15 bytes on the wire).
struct Subject
{
    std::uint8_t deviceType = 0;
    QString serial;
};

// The fields of an INFO message; the extension behind byte 43 is written when present.
struct InfoRecord
{
    std::uint8_t deviceType = 0;
    std::uint8_t variant = 0;
    QString serial;
    FirmwareVersion version{};
    std::uint16_t subnetPrefix = 0;
    std::uint16_t webHttpPort = 0;
    std::uint16_t webHttpsPort = 0;
    std::uint8_t revision = 1;
    bool initialised = false;
    // The header's `version`: 1 or 0 select the two extension layouts.
    std::uint16_t layout = 0;
    bool extended = false;
    QUuid projectUuid;
    std::uint16_t value = 0;
    // Unix seconds; times before 2010 are sent as the epoch.
    std::int64_t time = INFO_EPOCH;
    QString text;
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::uint32_t> entries;
};

// A USER_EDIT as read: the optional fields follow the present bits.
struct UserEdit
{
    std::uint8_t operation = 0;
    QString userName;
    std::optional<QString> newName;
    std::optional<std::uint32_t> rights;
    std::optional<QByteArray> passwordDigest;
};

int buildHeaderOnly(Buffer& buffer, std::uint16_t type, std::uint16_t version = 0);
int buildResult(Buffer& buffer, std::uint32_t requestType, std::uint32_t resultCode);
int buildIdentify(Buffer& buffer, bool on);
int buildAuthSessionInfo(Buffer& buffer, std::uint32_t rights, std::uint32_t sessionKey);
// Without a user name (digestOnly) the node logs in "admin"; the subject is added behind the
// digest for a login sent by datagram.
int buildAuthLogin(Buffer& buffer, const QString& userName, bool digestOnly,
                   const QByteArray& loginDigest, const std::optional<Subject>& subject);
int buildAuthLoginResult(Buffer& buffer, std::uint32_t rights);
// An empty new password is sent as 32 zero bytes; a non-empty one needs its 32-byte digest.
int buildAuthSetPassword(Buffer& buffer, const QString& userName, const QByteArray& passwordDigest,
                         bool emptyPassword, const Subject& subject);
int buildInfoRequest(Buffer& buffer);
int buildInfo(Buffer& buffer, const InfoRecord& info);
int buildAnnounce(Buffer& buffer, std::uint8_t deviceType, std::uint8_t variant,
                  const QString& serial, const FirmwareVersion& version, std::uint8_t revision,
                  std::uint16_t port, const std::optional<QString>& name);
int buildDescriptorRequest(Buffer& buffer);
int buildDescriptor(Buffer& buffer, std::uint8_t deviceType, std::uint8_t variant,
                    const QString& serial, const FirmwareVersion& version, std::uint8_t revision);
// At most 21 pairs are written.
int buildNameList(Buffer& buffer, std::uint8_t operation,
                  const std::vector<std::pair<QString, QString>>& names);
int buildPing(Buffer& buffer);
int buildUserAdd(Buffer& buffer, const QString& userName, std::uint32_t rights,
                 const QByteArray& passwordDigest);
int buildUserRemove(Buffer& buffer, const QString& userName);
int buildUserChange(Buffer& buffer, const QString& userName, const std::optional<QString>& newName,
                    const std::optional<std::uint32_t>& rights,
                    const std::optional<QByteArray>& passwordDigest);
int buildGuestRights(Buffer& buffer, std::uint32_t rights);

// RESULT: the answered request's type (0 for another message) and the result code.
std::uint32_t resultRequestType(const Message& message);
std::optional<std::uint32_t> resultCode(const Message& message);
// IDENTIFY: whether the beacon is switched on.
bool identifyOn(const Message& message);

// AUTHENTICATION: the sub-code (-1 for another message), the rights word of the session info
// or the login result (0 otherwise) and the session key.
int authSubCode(const Message& message);
std::uint32_t authRights(const Message& message);
std::optional<std::uint32_t> authSessionKey(const Message& message);
// The login family and SET_ADDRESS: the user name ("admin" for the forms without one) and the
// 32-byte digest; empty for another message.
QString authUserName(const Message& message);
QByteArray authDigest(const Message& message);

// INFO.
std::uint8_t infoVariant(const Message& message);
FirmwareVersion infoFirmwareVersion(const Message& message);
std::uint16_t infoSubnetPrefix(const Message& message);
std::uint16_t infoWebHttpPort(const Message& message);
std::uint16_t infoWebHttpsPort(const Message& message);
// 1 for a message shorter than 44 bytes; -1 for another message.
int infoRevision(const Message& message);
bool infoInitialised(const Message& message);
QUuid infoProjectUuid(const Message& message);
std::uint16_t infoValue(const Message& message);
// Unix seconds; nothing when the layout carries no time.
std::optional<std::int64_t> infoTime(const Message& message);
QString infoText(const Message& message);
std::map<std::pair<std::uint8_t, std::uint8_t>, std::uint32_t> infoEntries(const Message& message);

// ANNOUNCE: 255 and -1 for another message; the port defaults to 38008 in the short form.
std::uint8_t announceDeviceType(const Message& message);
std::uint8_t announceVariant(const Message& message);
QString announceSerial(const Message& message);
FirmwareVersion announceFirmwareVersion(const Message& message);
int announceRevision(const Message& message);
int announcePort(const Message& message);
QString announceName(const Message& message);

// DESCRIPTOR (device type and serial through the subject readers).
std::uint8_t descriptorVariant(const Message& message);
FirmwareVersion descriptorFirmwareVersion(const Message& message);
int descriptorRevision(const Message& message);

// NAME_LIST: the operation (-1 for another message) and the pairs that are wholly there.
int nameListOperation(const Message& message);
std::vector<std::pair<QString, QString>> nameListEntries(const Message& message);

std::optional<UserEdit> readUserEdit(const Message& message);

// The node a message names: SET_ADDRESS, INFO, the login forms with a subject,
// AUTH_SET_PASSWORD and DESCRIPTOR; 255 and an empty serial otherwise.
std::uint8_t subjectDeviceType(const Message& message);
QString subjectSerial(const Message& message);

} // namespace NetMessage
