#include "network/message/device_payloads.h"

#include "zelkor_core/debug_print.h"

#include <algorithm>
#include <cstring>

namespace NetMessage {

namespace {

constexpr int deviceEventTexts = 24;
constexpr int triggerEntries = 40;
constexpr int triggerEntryWidth = 12;
constexpr std::uint32_t triggerFlagBit = 0x80000000u;
constexpr int textPairTexts = 40;
constexpr int textPairSettingTexts = 23;
constexpr int textPairSettingFirstMax = 1033;
constexpr int addressAssignLength = 37;
constexpr int addressBlockLength = 157;
constexpr int fourValuesLength = 29;
constexpr std::uint16_t remoteDeviceDataVersion = 1;

// The variable's value and extra word; text bytes go to the end of the message.
void writeVariable(Buffer& buffer, int entry, const ScriptApi::Variant& variable, int& length)
{
    std::int32_t value = 0;
    std::uint32_t extra = 0;
    switch (variable.kind()) {
    case ScriptApi::Variant::Integer:
        variable.toInt(value);
        extra = std::uint32_t(variable.getRange());
        break;
    case ScriptApi::Variant::Real:
        variable.toReal(value);
        break;
    case ScriptApi::Variant::String: {
        const char* text = nullptr;
        variable.toString(text);
        const int count = text ? std::min<int>(int(std::strlen(text)), BUFFER_SIZE - length) : 0;
        value = length;
        extra = std::uint32_t(count);
        if (count > 0)
            std::memcpy(buffer.data() + length, text, std::size_t(count));
        length += count;
        break;
    }
    case ScriptApi::Variant::IpAddress: {
        std::uint32_t address = 0;
        variable.toIpAddress(address);
        value = std::int32_t(address);
        break;
    }
    default:
        break;
    }
    writeBE32(buffer, entry, std::uint32_t(variable.kind()));
    writeBE32(buffer, entry + 4, std::uint32_t(value));
    writeBE32(buffer, entry + 8, extra);
}

ScriptApi::Variant readVariable(const Message& message, int entry)
{
    ScriptApi::Variant variable;
    const std::int32_t value = std::int32_t(message.be32(entry + 4));
    const std::uint32_t extra = message.be32(entry + 8);
    switch (std::int32_t(message.be32(entry))) {
    case ScriptApi::Variant::Integer:
        variable.setInt(value, std::int32_t(extra));
        break;
    case ScriptApi::Variant::Real:
        variable.setReal(value);
        break;
    case ScriptApi::Variant::String:
        if (extra == 0)
            variable.setString("", 0);
        else if (extra <= std::uint32_t(BUFFER_SIZE) && message.has(value, int(extra)))
            variable.setString(message.data() + value, std::int32_t(extra));
        break;
    case ScriptApi::Variant::IpAddress:
        variable.setIpAddress(std::uint32_t(value));
        break;
    default:
        break;
    }
    return variable;
}

bool carriesAddress(std::uint16_t type)
{
    return type == ADDRESS_ASSIGN || type == ADDRESS_BLOCK;
}

// A counted text of a text pair: count bytes, or up to the first zero for 0xFFFFFFFF; the
// offset behind it in next.
QString pairText(const Message& message, int offset, std::uint32_t count, int& next)
{
    if (count == 0xFFFFFFFFu) {
        const QString text = message.countedText(offset, count);
        next = offset + int(text.toUtf8().size()) + 1;
        return text;
    }
    next = offset + int(std::min<std::uint32_t>(count, std::uint32_t(BUFFER_SIZE) * 16));
    return message.countedText(offset, count);
}

} // namespace

int buildDeviceEvent(Buffer& buffer, const char* record, const QByteArray& first,
                     const QByteArray& second)
{
    std::memcpy(buffer.data() + 12, record, DEVICE_EVENT_RECORD_SIZE);
    const QByteArray one = first.left(DEVICE_EVENT_TEXT_MAX);
    const QByteArray two = second.left(DEVICE_EVENT_TEXT_MAX);
    const int length = deviceEventTexts + int(one.size() + two.size());
    writeHeader(buffer, DEVICE_EVENT, length);
    writeU8(buffer, 13, std::uint8_t(one.size()));
    writeU8(buffer, 14, std::uint8_t(two.size()));
    writeBytes(buffer, deviceEventTexts, one, int(one.size()));
    writeBytes(buffer, deviceEventTexts + int(one.size()), two, int(two.size()));
    return length;
}

int deviceEventKind(const Message& message)
{
    if (message.type() != DEVICE_EVENT || !message.has(12, 1))
        return -1;
    return message.u8(12);
}

std::optional<UniverseEvent> readUniverseEvent(const Message& message)
{
    if (deviceEventKind(message) != DEVICE_EVENT_UNIVERSE || !message.has(14, 7) ||
        message.u8(20) != 0)
        return std::nullopt;
    return UniverseEvent{message.be32(14), message.u8(18), message.u8(19) != 0};
}

std::optional<std::pair<QByteArray, QByteArray>> readDeviceEventTexts(const Message& message)
{
    if (deviceEventKind(message) < 0 || !message.has(13, 2))
        return std::nullopt;
    const int first = message.u8(13);
    const int second = message.u8(14);
    if (!message.has(deviceEventTexts, first + second))
        return std::nullopt;
    return std::make_pair(message.bytes(deviceEventTexts, first),
                          message.bytes(deviceEventTexts + first, second));
}

int buildTrigger(Buffer& buffer, std::uint16_t tag, const QUuid& project, std::uint32_t number,
                 std::int32_t value, bool flag, const std::vector<ScriptApi::Variant>& variables)
{
    const int count = std::min<int>(int(variables.size()), TRIGGER_MAX_VARIABLES);
    int length = triggerEntries + triggerEntryWidth * count;
    writeUuid(buffer, 12, project);
    writeBE32(buffer, 28, number);
    writeBE32(buffer, 32, std::uint32_t(value));
    writeBE32(buffer, 36, std::uint32_t(count) | (flag ? triggerFlagBit : 0));
    for (int i = 0; i < count; ++i)
        writeVariable(buffer, triggerEntries + triggerEntryWidth * i, variables[std::size_t(i)],
                      length);
    writeHeader(buffer, TRIGGER, length, 0, tag);
    return length;
}

std::int64_t triggerValue(const Message& message)
{
    if (message.type() != TRIGGER || !message.has(32, 4))
        return -1;
    return std::int32_t(message.be32(32));
}

bool triggerFlag(const Message& message)
{
    return message.type() == TRIGGER && (message.be32(36) & triggerFlagBit) != 0;
}

bool readTriggerVariables(const Message& message, std::vector<ScriptApi::Variant>& variables)
{
    if (message.type() != TRIGGER || !message.has(36, 4))
        return false;
    const int count = message.be32(36) & 0xFF;
    if (count > TRIGGER_MAX_VARIABLES) {
        _gDebugPrint("Ignoring trigger with invalid variable count 0x%08x\n", unsigned(count));
        return false;
    }
    if (!message.has(triggerEntries, triggerEntryWidth * count))
        return false;
    variables.assign(std::size_t(count), ScriptApi::Variant());
    for (int i = 0; i < count; ++i)
        variables[std::size_t(i)] = readVariable(message, triggerEntries + triggerEntryWidth * i);
    return true;
}

int buildTextPair(Buffer& buffer, std::uint16_t tag, const QUuid& project, std::uint32_t number,
                  const QString& first, const QString& second)
{
    writeUuid(buffer, 12, project);
    writeBE32(buffer, 28, number);
    int length = appendCountedText(buffer, textPairTexts, 32, first);
    length = appendCountedText(buffer, length, 36, second);
    writeHeader(buffer, TEXT_PAIR, length, 0, tag);
    return length;
}

int buildTextPairSetting(Buffer& buffer, std::uint8_t operation, const TextPair& pair)
{
    writeBytes(buffer, 12, QByteArray(), textPairSettingTexts - 12);
    writeU8(buffer, 12, operation);
    int length = textPairSettingTexts;
    if (operation == 0) {
        const QByteArray first = pair.first.toUtf8().left(textPairSettingFirstMax);
        const QByteArray second = pair.second.toUtf8().left(BUFFER_SIZE - length - first.size());
        writeBE32(buffer, 13, std::uint32_t(first.size()));
        writeBE32(buffer, 17, std::uint32_t(second.size()));
        writeBE16(buffer, 21, pair.value);
        writeBytes(buffer, length, first, int(first.size()));
        writeBytes(buffer, length + int(first.size()), second, int(second.size()));
        length += int(first.size() + second.size());
    }
    writeHeader(buffer, TEXT_PAIR_SETTING, length);
    return length;
}

std::optional<TextPair> readTextPair(const Message& message)
{
    TextPair pair;
    int next = 0;
    if (message.type() == TEXT_PAIR && message.has(28, 12)) {
        pair.first = pairText(message, textPairTexts, message.be32(32), next);
        pair.second = pairText(message, next, message.be32(36), next);
        return pair;
    }
    if (message.type() == TEXT_PAIR_SETTING && message.has(12, 11)) {
        pair.first = pairText(message, textPairSettingTexts, message.be32(13), next);
        pair.second = pairText(message, next, message.be32(17), next);
        pair.value = message.be16(21);
        return pair;
    }
    return std::nullopt;
}

int remoteDeviceDataLength(std::uint8_t deviceType)
{
    switch (deviceType) {
    case 101:
    case 102:
    case 103:
        return 44;
    case 104:
    case 107:
        return 13;
    case 105:
        return 18;
    case 108:
        return 46;
    case 109:
    case 110:
    case 114:
        return 17;
    case 111:
    case 112:
    case 113:
        return 188;
    case 116:
    case 117:
    case 118:
        return 92;
    default: // 106, 115 and any other
        return 12;
    }
}

int buildRemoteDeviceData(Buffer& buffer, const char* record)
{
    const int length = remoteDeviceDataLength(std::uint8_t(record[0]));
    std::memcpy(buffer.data() + 12, record, REMOTE_DEVICE_RECORD_SIZE);
    writeHeader(buffer, REMOTE_DEVICE_DATA, length, remoteDeviceDataVersion);
    return length;
}

QByteArray readRemoteDeviceData(const Message& message)
{
    if (message.type() != REMOTE_DEVICE_DATA || message.size() < HEADER_SIZE)
        return QByteArray();
    return message.bytes(HEADER_SIZE, message.size() - HEADER_SIZE);
}

int buildAddressAssign(Buffer& buffer, const QUuid& project, std::uint32_t number,
                       std::uint8_t value, const std::array<std::uint8_t, 4>& bytes)
{
    writeHeader(buffer, ADDRESS_ASSIGN, addressAssignLength);
    writeUuid(buffer, 12, project);
    writeBE32(buffer, 28, number);
    writeU8(buffer, 32, value);
    for (int i = 0; i < 4; ++i)
        writeU8(buffer, 33 + i, bytes[std::size_t(i)]);
    return addressAssignLength;
}

int buildAddressBlock(Buffer& buffer, const QUuid& project, std::uint32_t number,
                      std::uint8_t value, const QByteArray& block)
{
    writeHeader(buffer, ADDRESS_BLOCK, addressBlockLength);
    writeUuid(buffer, 12, project);
    writeBE32(buffer, 28, number);
    writeU8(buffer, 32, value);
    writeBytes(buffer, 33, block, ADDRESS_BLOCK_SIZE);
    return addressBlockLength;
}

int addressValue(const Message& message)
{
    if (!carriesAddress(message.type()) || !message.has(32, 1))
        return -1;
    return message.u8(32);
}

QByteArray addressAssignBytes(const Message& message)
{
    return message.type() == ADDRESS_ASSIGN ? message.bytes(33, 4) : QByteArray();
}

QByteArray addressBlock(const Message& message)
{
    return message.type() == ADDRESS_BLOCK ? message.bytes(33, ADDRESS_BLOCK_SIZE) : QByteArray();
}

int buildFourValues(Buffer& buffer, std::uint8_t operation,
                    const std::array<std::uint32_t, 4>& values)
{
    writeHeader(buffer, FOUR_VALUES, fourValuesLength);
    writeU8(buffer, 12, operation);
    writeBytes(buffer, 13, QByteArray(), 16);
    if (operation == 0) {
        for (int i = 0; i < 4; ++i)
            writeBE32(buffer, 13 + 4 * i, values[std::size_t(i)]);
    } else if (operation == 1) {
        writeBE32(buffer, 21, values[2]);
        writeBE32(buffer, 25, values[3]);
    }
    return fourValuesLength;
}

int fourValuesOperation(const Message& message)
{
    if (message.type() != FOUR_VALUES || !message.has(12, 1))
        return -1;
    return message.u8(12);
}

std::array<std::uint32_t, 4> readFourValues(const Message& message)
{
    std::array<std::uint32_t, 4> values{};
    if (message.type() != FOUR_VALUES)
        return values;
    for (int i = 0; i < 4; ++i)
        values[std::size_t(i)] = message.be32(13 + 4 * i);
    return values;
}

} // namespace NetMessage
