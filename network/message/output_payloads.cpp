#include "network/message/output_payloads.h"

#include <algorithm>
#include <cstring>

namespace NetMessage {

namespace {

constexpr int rdmDiscoveryLength = 20;
constexpr int rdmDeviceLength = 41;
constexpr int rdmIdentifyLength = 28;
constexpr int rdmValueLength = 29;
// The description record ends at 58 although its text field is 32 bytes from 31: the reader
// takes what the message holds.
constexpr int rdmDescriptionLength = 58;
constexpr int rdmDescriptionText = 31;
constexpr std::uint16_t maxStartAddress = 512;
constexpr int daliHeader = 14;
constexpr int daliKindOffset = 14;

enum DaliKind : std::uint8_t {
    DALI_TEXT = 18,
    DALI_WORD_TEXT = 19,
    DALI_TEXT_PAIR = 20,
    DALI_LONG_TEXT_PAIR = 21,
    DALI_VALUE = 22,
    DALI_BYTE_WORD = 24,
};

void writeUniverse(Buffer& buffer, int offset, const Rdm::UniverseKey& universe)
{
    writeBE16(buffer, offset, universe.kind);
    writeBE32(buffer, offset + 2, universe.value);
}

void writeDevice(Buffer& buffer, int offset, const Rdm::DeviceId& device)
{
    writeBE16(buffer, offset, device.manufacturer);
    writeBE16(buffer, offset + 2, device.subDevice);
    writeBE32(buffer, offset + 4, device.device);
}

Rdm::UniverseKey readUniverse(const Message& message, int offset)
{
    Rdm::UniverseKey universe;
    universe.kind = message.be16(offset);
    universe.value = message.be32(offset + 2);
    return universe;
}

Rdm::DeviceId readDevice(const Message& message, int offset)
{
    Rdm::DeviceId device;
    device.manufacturer = message.be16(offset);
    device.subDevice = message.be16(offset + 2);
    device.device = message.be32(offset + 4);
    return device;
}

int rdmTarget(Buffer& buffer, std::uint8_t operation, int length, const Rdm::UniverseKey& universe,
              const Rdm::DeviceId& device)
{
    writeHeader(buffer, RDM, length);
    writeU8(buffer, 12, operation);
    writeUniverse(buffer, 13, universe);
    writeDevice(buffer, 19, device);
    return length;
}

std::uint16_t recordWord(const char* record, int offset)
{
    return std::uint16_t((std::uint8_t(record[offset]) << 8) | std::uint8_t(record[offset + 1]));
}

// The two interface bytes and the kind of a special form.
void daliStart(Buffer& buffer, DaliInterface interface, int length, std::uint8_t kind)
{
    writeHeader(buffer, DALI, length);
    writeU8(buffer, 12, interface.first);
    writeU8(buffer, 13, interface.second);
    writeU8(buffer, daliKindOffset, kind);
}

QByteArray cut(const QByteArray& bytes, int limit)
{
    return bytes.left(std::max(0, limit));
}

} // namespace

int buildLiveOutput(Buffer& buffer, const QUuid& project, const char* frame)
{
    writeHeader(buffer, LIVE_OUTPUT, LIVE_OUTPUT_LENGTH);
    writeUuid(buffer, 12, project);
    std::memcpy(buffer.data() + 28, frame, LIVE_OUTPUT_FRAME_SIZE);
    return LIVE_OUTPUT_LENGTH;
}

int buildLiveOutputEnd(Buffer& buffer, const QUuid& project)
{
    writeHeader(buffer, LIVE_OUTPUT, LIVE_OUTPUT_END_LENGTH);
    writeUuid(buffer, 12, project);
    writeBE16(buffer, 28, 0xFFFF);
    return LIVE_OUTPUT_END_LENGTH;
}

bool isLiveOutputEnd(const Message& message)
{
    return message.type() == LIVE_OUTPUT && message.size() == LIVE_OUTPUT_END_LENGTH &&
           message.be16(28) == 0xFFFF;
}

QByteArray liveOutputFrame(const Message& message)
{
    if (message.type() != LIVE_OUTPUT)
        return QByteArray();
    return message.bytes(28, LIVE_OUTPUT_FRAME_SIZE);
}

int buildRdmDiscovery(Buffer& buffer, const Rdm::UniverseKey& universe, bool start)
{
    writeHeader(buffer, RDM, rdmDiscoveryLength);
    writeU8(buffer, 12, RDM_DISCOVERY);
    writeUniverse(buffer, 13, universe);
    writeU8(buffer, 19, start ? 1 : 0);
    return rdmDiscoveryLength;
}

int buildRdmDevice(Buffer& buffer, const Rdm::UniverseKey& universe, const Rdm::DeviceInfo& info)
{
    rdmTarget(buffer, RDM_DEVICE, rdmDeviceLength, universe, info.uid);
    writeBE16(buffer, 27, info.model);
    writeU8(buffer, 29, info.personality);
    writeU8(buffer, 30, info.personalityCount);
    writeBE16(buffer, 31, info.footprint);
    writeBE16(buffer, 33, info.startAddress);
    writeBE16(buffer, 35, info.flags);
    writeBE32(buffer, 37, info.softwareVersion);
    return rdmDeviceLength;
}

int buildRdmIdentify(Buffer& buffer, const Rdm::UniverseKey& universe, const Rdm::DeviceId& device,
                     bool on)
{
    rdmTarget(buffer, RDM_IDENTIFY, rdmIdentifyLength, universe, device);
    writeU8(buffer, 27, on ? 1 : 0);
    return rdmIdentifyLength;
}

int buildRdmStartAddress(Buffer& buffer, const Rdm::UniverseKey& universe,
                         const Rdm::DeviceId& device, std::uint16_t address)
{
    rdmTarget(buffer, RDM_START_ADDRESS, rdmValueLength, universe, device);
    writeBE16(buffer, 27, address);
    return rdmValueLength;
}

int buildRdmPersonality(Buffer& buffer, const Rdm::UniverseKey& universe,
                        const Rdm::DeviceId& device, std::uint16_t personality)
{
    rdmTarget(buffer, RDM_PERSONALITY, rdmValueLength, universe, device);
    writeBE16(buffer, 27, personality);
    return rdmValueLength;
}

int buildRdmDescription(Buffer& buffer, const RdmDescriptionReport& report)
{
    rdmTarget(buffer, RDM_DESCRIPTION, rdmDescriptionLength, Rdm::UniverseKey(), report.device);
    writeBytes(buffer, 13, QByteArray(), 6);
    writeBE16(buffer, 27, report.parameter);
    writeU8(buffer, 29, report.personality ? 0 : 1);
    writeU8(buffer, 30, report.personality.value_or(0));
    writeBytes(buffer, rdmDescriptionText, report.text, RDM_DESCRIPTION_SIZE);
    return rdmDescriptionLength;
}

int rdmOperation(const Message& message)
{
    if (message.type() != RDM || !message.has(12, 1))
        return -1;
    return message.u8(12);
}

std::optional<std::pair<Rdm::UniverseKey, Rdm::DeviceInfo>> readRdmDevice(const Message& message)
{
    if (rdmOperation(message) != RDM_DEVICE || !message.has(0, rdmDeviceLength))
        return std::nullopt;
    Rdm::DeviceInfo info;
    info.uid = readDevice(message, 19);
    info.model = message.be16(27);
    info.personality = message.u8(29);
    info.personalityCount = message.u8(30);
    info.footprint = message.be16(31);
    const std::uint16_t start = message.be16(33);
    info.startAddress = start > maxStartAddress ? Rdm::DeviceInfo::noStartAddress : start;
    info.flags = message.be16(35);
    info.softwareVersion = message.be32(37);
    return std::make_pair(readUniverse(message, 13), info);
}

std::optional<RdmDescriptionReport> readRdmDescription(const Message& message)
{
    if (rdmOperation(message) != RDM_DESCRIPTION || !message.has(0, rdmDescriptionText))
        return std::nullopt;
    RdmDescriptionReport report;
    report.device = readDevice(message, 19);
    report.parameter = message.be16(27);
    if (message.u8(29) == 0)
        report.personality = message.u8(30);
    const int held = std::min(RDM_DESCRIPTION_SIZE, message.size() - rdmDescriptionText);
    report.text = message.bytes(rdmDescriptionText, held);
    return report;
}

int daliSignificantSize(const char* record)
{
    int size = 1;
    switch (std::uint8_t(record[0])) {
    case 0:
        size = std::uint8_t(record[1]) + 2;
        break;
    case 1:
    case 18:
    case 20:
        size = 3;
        break;
    case 3:
        size = 517;
        break;
    case 5:
    case 11:
    case 14:
        size = 7;
        break;
    case 6:
        size = 14;
        break;
    case 7:
        size = 180;
        break;
    case 8:
        size = 51;
        break;
    case 9:
        size = (recordWord(record, 5) & 0x3FF) + 7;
        break;
    case 10:
        size = recordWord(record, 5) + 8;
        break;
    case 12:
        size = 10;
        break;
    case 13:
        size = 5;
        break;
    case 15:
        size = 12;
        break;
    case 17:
        size = 65;
        break;
    case 19:
        size = 8;
        break;
    case 21:
    case 22:
    case 24:
        size = 4;
        break;
    case 4:
    case 16:
    case 23:
    case 25:
        size = 2;
        break;
    default: // 2 and 26 to 255
        size = 1;
        break;
    }
    // A size word may claim more than the record holds; only the record's bytes are sent.
    return std::min(size, DALI_RECORD_SIZE);
}

int buildDali(Buffer& buffer, DaliInterface interface, const char* record)
{
    const int length = daliHeader + daliSignificantSize(record);
    writeHeader(buffer, DALI, length);
    writeU8(buffer, 12, interface.first);
    writeU8(buffer, 13, interface.second);
    std::memcpy(buffer.data() + daliHeader, record, DALI_RECORD_SIZE);
    return length;
}

int buildDaliInterface(Buffer& buffer, DaliInterface interface)
{
    writeHeader(buffer, DALI, daliHeader);
    writeU8(buffer, 12, interface.first);
    writeU8(buffer, 13, interface.second);
    return daliHeader;
}

int buildDaliText(Buffer& buffer, DaliInterface interface, std::uint8_t value,
                  const QByteArray& text)
{
    const QByteArray written = cut(text, DALI_TEXT_MAX);
    const int length = 17 + int(written.size());
    daliStart(buffer, interface, length, DALI_TEXT);
    writeU8(buffer, 15, std::uint8_t(written.size()));
    writeU8(buffer, 16, value);
    writeBytes(buffer, 17, written, int(written.size()));
    return length;
}

int buildDaliWordText(Buffer& buffer, DaliInterface interface, std::uint8_t value,
                      std::uint32_t word, std::uint8_t extra, const QByteArray& text)
{
    const QByteArray written = cut(text, DALI_TEXT_MAX);
    const int length = 22 + int(written.size());
    daliStart(buffer, interface, length, DALI_WORD_TEXT);
    writeU8(buffer, 15, std::uint8_t(written.size()));
    writeU8(buffer, 16, value);
    writeBE32(buffer, 17, word);
    writeU8(buffer, 21, extra);
    writeBytes(buffer, 22, written, int(written.size()));
    return length;
}

int buildDaliTextPair(Buffer& buffer, DaliInterface interface, const QByteArray& first,
                      const QByteArray& second)
{
    const QByteArray one = cut(first, DALI_TEXT_MAX);
    const QByteArray two = cut(second, DALI_TEXT_MAX);
    const int length = 17 + int(one.size() + two.size());
    daliStart(buffer, interface, length, DALI_TEXT_PAIR);
    writeU8(buffer, 15, std::uint8_t(one.size()));
    writeU8(buffer, 16, std::uint8_t(two.size()));
    writeBytes(buffer, 17, one, int(one.size()));
    writeBytes(buffer, 17 + int(one.size()), two, int(two.size()));
    return length;
}

int buildDaliLongTextPair(Buffer& buffer, DaliInterface interface, const QByteArray& first,
                          const QByteArray& second)
{
    const QByteArray one = cut(first, DALI_TEXT_MAX);
    const QByteArray two = cut(second, BUFFER_SIZE - 18 - int(one.size()));
    const int length = 18 + int(one.size() + two.size());
    daliStart(buffer, interface, length, DALI_LONG_TEXT_PAIR);
    writeU8(buffer, 15, std::uint8_t(one.size()));
    writeBE16(buffer, 16, std::uint16_t(two.size()));
    writeBytes(buffer, 18, one, int(one.size()));
    writeBytes(buffer, 18 + int(one.size()), two, int(two.size()));
    return length;
}

int buildDaliValue(Buffer& buffer, DaliInterface interface, std::uint16_t value, std::uint8_t extra)
{
    daliStart(buffer, interface, 18, DALI_VALUE);
    writeU8(buffer, 15, std::uint8_t(value & 0xFF));
    writeU8(buffer, 16, std::uint8_t(value >> 8));
    writeU8(buffer, 17, extra);
    return 18;
}

int buildDaliByte(Buffer& buffer, DaliInterface interface, std::uint8_t kind, std::uint8_t value)
{
    daliStart(buffer, interface, 16, kind);
    writeU8(buffer, 15, value);
    return 16;
}

int buildDaliByteWord(Buffer& buffer, DaliInterface interface, std::uint8_t value,
                      std::uint16_t word)
{
    daliStart(buffer, interface, 18, DALI_BYTE_WORD);
    writeU8(buffer, 15, value);
    writeBE16(buffer, 16, word);
    return 18;
}

int daliKind(const Message& message)
{
    if (message.type() != DALI || !message.has(daliKindOffset, 1))
        return -1;
    return message.u8(daliKindOffset);
}

QByteArray daliFirstText(const Message& message)
{
    switch (daliKind(message)) {
    case DALI_TEXT:
        return message.bytes(17, message.u8(15));
    case DALI_WORD_TEXT:
        return message.bytes(22, message.u8(15));
    case DALI_TEXT_PAIR:
        return message.bytes(17, message.u8(15));
    case DALI_LONG_TEXT_PAIR:
        return message.bytes(18, message.u8(15));
    default:
        return QByteArray();
    }
}

QByteArray daliSecondText(const Message& message)
{
    switch (daliKind(message)) {
    case DALI_TEXT_PAIR:
        return message.bytes(17 + message.u8(15), message.u8(16));
    case DALI_LONG_TEXT_PAIR:
        return message.bytes(18 + message.u8(15), message.be16(16));
    default:
        return QByteArray();
    }
}

} // namespace NetMessage
