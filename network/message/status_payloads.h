// Builders and readers of the messages that read and change a node's settings: STATUS(_REQUEST),
// SET_CONFIGURATION, SET_ADDRESS, SET_CLOCK, DISPLAY_SETTINGS(_REQUEST), FORMAT_STORAGE,
// PROVISION_KEY, CLOUD_STATE and CLOUD_RELEASE. STATUS, up to 232 + 200 + 32 x 255 bytes, is
// built into a `LargeBuffer`; every other builder stays within the 1056-byte buffer. Readers
// check the peer's counts against `length` before they touch the caller's record.
#pragma once

#include "model/display_settings.h"
#include "model/node_info.h"
#include "model/node_network_settings.h"
#include "network/message/net_message.h"
#include "network/message/session_payloads.h"
#include "zelkor_core/date_time.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace NetMessage {

constexpr int STATUS_BASE_LENGTH = 232;
constexpr int STATUS_MAX_DEVICES = 100;
constexpr int STATUS_MAX_ACCOUNTS = 255;
constexpr int PROVISION_KEY_MAX = 1040;

// The four values of SET_ADDRESS, the first four fields of the network settings.
struct AddressValues
{
    std::uint32_t flags = 0;
    std::uint32_t address = 0;
    std::uint32_t netmask = 0;
    std::uint32_t gateway = 0;
};

int buildStatusRequest(Buffer& buffer);
// At most 100 attached-device pairs and 255 accounts are written.
int buildStatus(LargeBuffer& buffer, const NodeStatus& status);
int buildSetConfiguration(Buffer& buffer, const NodeNetworkSettings& settings);
// The 106-byte form with the login digest and user name when a digest is given; 0 when the
// digest is not 32 bytes.
int buildSetAddress(Buffer& buffer, const Subject& subject, const NodeNetworkSettings& settings,
                    const QByteArray& loginDigest = QByteArray(),
                    const QString& userName = QString());
// The node's clock as SET_CLOCK carries it: the weekday with Sunday 0, year minus 2000 (0 for
// 2000 and earlier, 255 at most).
DateTime clockDateTime(const QDateTime& time);
int buildSetClock(Buffer& buffer, const DateTime& time);
// The settings travel only for the touch stations 111 to 113; any other type gives 13 bytes.
int buildDisplaySettings(Buffer& buffer, std::uint8_t deviceType,
                         const std::optional<DisplaySettings>& settings);
int buildDisplaySettingsRequest(Buffer& buffer);
int buildFormatStorage(Buffer& buffer);
// A key longer than 1040 bytes is cut.
int buildProvisionKey(Buffer& buffer, const QByteArray& key);
int buildCloudState(Buffer& buffer, std::uint8_t state);
int buildCloudRelease(Buffer& buffer);

// The whole status record; false, the record untouched, for another type or when the counts
// run past `length`. A name that occurs twice keeps its first rights word.
bool readStatus(const Message& message, NodeStatus& status);
std::optional<AddressValues> readSetAddress(const Message& message);
// An unset DateTime for another type.
DateTime readSetClock(const Message& message);
// Whether the type matched; fields the message does not carry read as 0.
bool readDisplaySettings(const Message& message, DisplaySettings& settings);
// Empty for another type or a count past `length`.
QByteArray readProvisionKey(const Message& message);
// -1 for another type.
int readCloudState(const Message& message);

} // namespace NetMessage
