#include "network/message/status_payloads.h"

#include <algorithm>

namespace NetMessage {

namespace {

constexpr int statusTextWidth = 128;
constexpr int statusDevicePairWidth = 2;
constexpr int statusAccountWidth = 32;
constexpr int statusAccountNameWidth = 28;
constexpr int setConfigurationLength = 57;
constexpr int setAddressShortLength = 46;
constexpr int setAddressLongLength = 106;
constexpr int setAddressSerialWidth = 16;
constexpr int setAddressUserWidth = 28;
constexpr int setClockLength = 19;
constexpr int displaySettingsShortLength = 13;
constexpr int displaySettingsLength = 20;
constexpr int provisionKeyHeaderLength = 16;
constexpr int cloudStateLength = 13;

bool carriesDisplaySettings(std::uint8_t deviceType)
{
    return deviceType >= 111 && deviceType <= 113;
}

void writeLittleEndian32(LargeBuffer& buffer, int offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        writeU8(buffer, offset + i, std::uint8_t(value >> (8 * i)));
}

std::uint32_t readLittleEndian32(const Message& message, int offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | message.u8(offset + i);
    return value;
}

} // namespace

int buildStatusRequest(Buffer& buffer)
{
    return buildHeaderOnly(buffer, STATUS_REQUEST);
}

int buildStatus(LargeBuffer& buffer, const NodeStatus& status)
{
    const int devices = std::min<int>(int(status.attachedDevices.size()), STATUS_MAX_DEVICES);
    const int accounts = std::min<int>(int(status.userAccounts.size()), STATUS_MAX_ACCOUNTS);
    const int length =
        STATUS_BASE_LENGTH + statusDevicePairWidth * devices + statusAccountWidth * accounts;
    writeHeader(buffer, STATUS, length);
    writeBE32(buffer, 12, status.statusFlags);
    writeBE32(buffer, 16, status.secondStatusWord);
    writeBE64(buffer, 20, status.firstStatusValue);
    writeU8(buffer, 28, status.firstStatusByte);
    writeU8(buffer, 29, status.secondStatusByte);
    writeBE16(buffer, 30, std::uint16_t(status.utcOffsetMinutes));
    writeBE64(buffer, 32, std::uint64_t(status.clockSeconds));
    writeBE32(buffer, 40, status.gateway);
    writeBE32(buffer, 44, status.sntpWord);
    writeBE32(buffer, 48, status.sntpServer);
    writeBE32(buffer, 52, status.sntpInterval);
    writeBE32(buffer, 56, status.dnsServer1);
    writeBE32(buffer, 60, status.dnsServer2);
    writeUuid(buffer, 64, status.projectUuid);
    writeText(buffer, 80, status.projectText, statusTextWidth);
    writeBE32(buffer, 208, status.projectRevision);
    writeBE64(buffer, 212, status.secondStatusValue);
    writeBE32(buffer, 220, status.guestRights);
    writeBE32(buffer, 224, std::uint32_t(status.settingsWord));
    writeU8(buffer, 228, status.logLevel);
    writeU8(buffer, 229, std::uint8_t(devices));
    writeU8(buffer, 230, std::uint8_t(accounts));
    writeU8(buffer, 231, status.testPattern != 0 ? 1 : 0);
    int offset = STATUS_BASE_LENGTH;
    for (int i = 0; i < devices; ++i) {
        writeU8(buffer, offset, status.attachedDevices[std::size_t(i)].first);
        writeU8(buffer, offset + 1, status.attachedDevices[std::size_t(i)].second);
        offset += statusDevicePairWidth;
    }
    auto account = status.userAccounts.begin();
    for (int i = 0; i < accounts; ++i, ++account) {
        writeText(buffer, offset, account->first, statusAccountNameWidth);
        writeLittleEndian32(buffer, offset + statusAccountNameWidth, account->second);
        offset += statusAccountWidth;
    }
    return length;
}

int buildSetConfiguration(Buffer& buffer, const NodeNetworkSettings& settings)
{
    writeHeader(buffer, SET_CONFIGURATION, setConfigurationLength);
    writeBE32(buffer, 12, settings.flags);
    writeBE32(buffer, 16, settings.address);
    writeBE32(buffer, 20, settings.netmask);
    writeBE32(buffer, 24, settings.gateway);
    writeBE32(buffer, 28, settings.networkValue);
    writeBE32(buffer, 32, settings.sntpServer);
    writeBE32(buffer, 36, settings.sntpInterval);
    writeBE16(buffer, 40, settings.webHttpPort);
    writeBE16(buffer, 42, settings.webHttpsPort);
    writeBE32(buffer, 44, std::uint32_t(settings.statusWord));
    writeU8(buffer, 48, settings.logLevel);
    writeBE32(buffer, 49, settings.dnsServer1);
    writeBE32(buffer, 53, settings.dnsServer2);
    return setConfigurationLength;
}

int buildSetAddress(Buffer& buffer, const Subject& subject, const NodeNetworkSettings& settings,
                    const QByteArray& loginDigest, const QString& userName)
{
    const bool credentials = !loginDigest.isEmpty();
    if (credentials && loginDigest.size() != DIGEST_SIZE)
        return 0;
    const int length = credentials ? setAddressLongLength : setAddressShortLength;
    writeHeader(buffer, SET_ADDRESS, length);
    writeBE16(buffer, 12, subject.deviceType);
    writeTerminatedText(buffer, 14, subject.serial, setAddressSerialWidth);
    writeBE32(buffer, 30, settings.flags);
    writeBE32(buffer, 34, settings.address);
    writeBE32(buffer, 38, settings.netmask);
    writeBE32(buffer, 42, settings.gateway);
    if (credentials) {
        writeBytes(buffer, 46, loginDigest, DIGEST_SIZE);
        writeText(buffer, 78, userName, setAddressUserWidth);
    }
    return length;
}

DateTime clockDateTime(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    const int year = std::clamp(date.year() - 2000, 0, 255);
    return DateTime(std::uint8_t(clock.second()), std::uint8_t(clock.minute()),
                    std::uint8_t(clock.hour()), std::uint8_t(date.dayOfWeek() % 7),
                    std::uint8_t(date.day() - 1), std::uint8_t(date.month() - 1),
                    std::uint8_t(year));
}

int buildSetClock(Buffer& buffer, const DateTime& time)
{
    writeHeader(buffer, SET_CLOCK, setClockLength);
    const std::uint8_t fields[] = {time.second, time.minute, time.hour, time.weekday,
                                   time.day,    time.month,  time.year};
    for (int i = 0; i < 7; ++i)
        writeU8(buffer, 12 + i, fields[i]);
    return setClockLength;
}

int buildDisplaySettings(Buffer& buffer, std::uint8_t deviceType,
                         const std::optional<DisplaySettings>& settings)
{
    const bool withSettings = settings && carriesDisplaySettings(deviceType);
    const int length = withSettings ? displaySettingsLength : displaySettingsShortLength;
    writeHeader(buffer, DISPLAY_SETTINGS, length);
    writeU8(buffer, 12, deviceType);
    if (withSettings) {
        writeU8(buffer, 13, settings->orientation);
        writeU8(buffer, 14, settings->normalBrightness);
        writeU8(buffer, 15, settings->inactiveBrightness);
        writeBE16(buffer, 16, settings->inactiveTimeout);
        writeBE16(buffer, 18, settings->offTimeout);
    }
    return length;
}

int buildDisplaySettingsRequest(Buffer& buffer)
{
    return buildHeaderOnly(buffer, DISPLAY_SETTINGS_REQUEST);
}

int buildFormatStorage(Buffer& buffer)
{
    return buildHeaderOnly(buffer, FORMAT_STORAGE);
}

int buildProvisionKey(Buffer& buffer, const QByteArray& key)
{
    const int count = std::min<int>(int(key.size()), PROVISION_KEY_MAX);
    const int length = provisionKeyHeaderLength + count;
    writeHeader(buffer, PROVISION_KEY, length);
    writeBE32(buffer, 12, std::uint32_t(count));
    writeBytes(buffer, provisionKeyHeaderLength, key.left(count), count);
    return length;
}

int buildCloudState(Buffer& buffer, std::uint8_t state)
{
    writeHeader(buffer, CLOUD_STATE, cloudStateLength);
    writeU8(buffer, 12, state);
    return cloudStateLength;
}

int buildCloudRelease(Buffer& buffer)
{
    return buildHeaderOnly(buffer, CLOUD_RELEASE);
}

bool readStatus(const Message& message, NodeStatus& status)
{
    if (message.type() != STATUS || !message.has(0, STATUS_BASE_LENGTH))
        return false;
    const int devices = message.u8(229);
    const int accounts = message.u8(230);
    const int end =
        STATUS_BASE_LENGTH + statusDevicePairWidth * devices + statusAccountWidth * accounts;
    if (devices > STATUS_MAX_DEVICES || !message.has(0, end))
        return false;
    NodeStatus read;
    read.statusFlags = message.be32(12);
    read.secondStatusWord = message.be32(16);
    read.firstStatusValue = message.be64(20);
    read.firstStatusByte = message.u8(28);
    // State bits, the overrides flag among them (`NodeStatus::holdsOverridesFlag`).
    read.secondStatusByte = message.u8(29);
    read.utcOffsetMinutes = std::int16_t(message.be16(30));
    read.clockSeconds = std::int64_t(message.be64(32));
    read.gateway = message.be32(40);
    read.sntpWord = message.be32(44);
    read.sntpServer = message.be32(48);
    read.sntpInterval = message.be32(52);
    read.dnsServer1 = message.be32(56);
    read.dnsServer2 = message.be32(60);
    read.projectUuid = message.uuid(64);
    read.projectText = message.text(80, statusTextWidth);
    read.projectRevision = message.be32(208);
    read.secondStatusValue = message.be64(212);
    read.guestRights = message.be32(220);
    read.settingsWord = message.be32(224);
    read.logLevel = message.u8(228);
    read.testPattern = message.u8(231);
    int offset = STATUS_BASE_LENGTH;
    for (int i = 0; i < devices; ++i, offset += statusDevicePairWidth)
        read.attachedDevices.emplace_back(message.u8(offset), message.u8(offset + 1));
    for (int i = 0; i < accounts; ++i, offset += statusAccountWidth) {
        // Nodes list their accounts in name order, so the hint at the end usually holds.
        read.userAccounts.emplace_hint(
            read.userAccounts.end(), message.text(offset, statusAccountNameWidth),
            readLittleEndian32(message, offset + statusAccountNameWidth));
    }
    status = std::move(read);
    return true;
}

std::optional<AddressValues> readSetAddress(const Message& message)
{
    if (message.type() != SET_ADDRESS || !message.has(30, 16))
        return std::nullopt;
    return AddressValues{message.be32(30), message.be32(34), message.be32(38), message.be32(42)};
}

DateTime readSetClock(const Message& message)
{
    if (message.type() != SET_CLOCK || !message.has(12, 7))
        return DateTime();
    return DateTime(message.u8(12), message.u8(13), message.u8(14), message.u8(15), message.u8(16),
                    message.u8(17), message.u8(18));
}

bool readDisplaySettings(const Message& message, DisplaySettings& settings)
{
    if (message.type() != DISPLAY_SETTINGS)
        return false;
    settings.orientation = message.u8(13);
    settings.normalBrightness = message.u8(14);
    settings.inactiveBrightness = message.u8(15);
    settings.inactiveTimeout = message.be16(16);
    settings.offTimeout = message.be16(18);
    return true;
}

QByteArray readProvisionKey(const Message& message)
{
    if (message.type() != PROVISION_KEY)
        return QByteArray();
    const std::uint32_t count = message.be32(12);
    if (count > std::uint32_t(PROVISION_KEY_MAX))
        return QByteArray();
    return message.bytes(provisionKeyHeaderLength, int(count));
}

int readCloudState(const Message& message)
{
    if (message.type() != CLOUD_STATE || !message.has(12, 1))
        return -1;
    return message.u8(12);
}

} // namespace NetMessage
