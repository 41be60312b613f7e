#include "net_message_fuzz_entries.h"

#include "network/message/device_payloads.h"
#include "network/message/discovery_datagram.h"
#include "network/message/net_message.h"
#include "network/message/net_message_stream.h"
#include "network/message/output_payloads.h"
#include "network/message/session_payloads.h"
#include "network/message/status_payloads.h"
#include "network/message/transfer_payloads.h"

#include <QBuffer>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

std::size_t readSettingsAndTransfers(const NetMessage::Message& m)
{
    using namespace NetMessage;
    NodeStatus status;
    std::size_t fold = readStatus(m, status) + status.userAccounts.size();
    if (const auto values = readSetAddress(m))
        fold += values->address;
    fold += readSetClock(m).year;
    DisplaySettings display;
    fold += readDisplaySettings(m, display) + display.offTimeout;
    fold += std::size_t(readProvisionKey(m).size()) + std::size_t(readCloudState(m));
    fold += std::size_t(transferStream(m)) + transferValue(m);
    fold += std::size_t(transferData(m).size()) + transferAckResult(transferValue(m)).offset;
    std::set<QUuid> uuids;
    fold += std::size_t(readResourceList(m, uuids)) + uuids.size();
    fold += std::size_t(logOperation(m)) + std::size_t(logText(m).size());
    fold += messageProjectUuid(m).isNull() + std::size_t(messageNumber(m));
    fold += readU64List(m).size() + std::size_t(readDataBlock(m).size());
    return fold;
}

std::size_t readDeviceFields(const NetMessage::Message& m)
{
    using namespace NetMessage;
    std::size_t fold = isLiveOutputEnd(m) + std::size_t(liveOutputFrame(m).size());
    fold += std::size_t(rdmOperation(m));
    if (const auto device = readRdmDevice(m))
        fold += device->second.startAddress;
    if (const auto description = readRdmDescription(m))
        fold += std::size_t(description->text.size());
    fold += std::size_t(daliKind(m)) + std::size_t(daliFirstText(m).size());
    fold += std::size_t(daliSecondText(m).size()) + std::size_t(deviceEventKind(m));
    if (const auto event = readUniverseEvent(m))
        fold += event->value;
    if (const auto texts = readDeviceEventTexts(m))
        fold += std::size_t(texts->first.size() + texts->second.size());
    std::vector<ScriptApi::Variant> variables;
    fold += std::size_t(triggerValue(m)) + triggerFlag(m) + readTriggerVariables(m, variables);
    for (const ScriptApi::Variant& variable : variables) {
        const char* text = nullptr;
        if (variable.toString(text) && text)
            fold += std::strlen(text);
    }
    if (const auto pair = readTextPair(m))
        fold += std::size_t(pair->first.size() + pair->second.size());
    fold += std::size_t(readRemoteDeviceData(m).size()) + std::size_t(addressValue(m));
    fold += std::size_t(addressAssignBytes(m).size() + addressBlock(m).size());
    fold += std::size_t(fourValuesOperation(m)) + readFourValues(m)[3];
    return fold;
}

// Every reader of the codec over one message; the answers are folded into a value so that the
// reads cannot be optimised away.
std::size_t readEveryField(const NetMessage::Message& m)
{
    using namespace NetMessage;
    std::size_t fold = m.length() + m.type() + m.version() + m.tag();
    fold += resultRequestType(m) + resultCode(m).value_or(0) + identifyOn(m);
    fold += std::size_t(authSubCode(m)) + authRights(m) + authSessionKey(m).value_or(0);
    fold += authUserName(m).size() + std::size_t(authDigest(m).size());
    fold += infoVariant(m) + infoFirmwareVersion(m)[3] + infoSubnetPrefix(m) + infoWebHttpPort(m);
    fold += infoWebHttpsPort(m) + std::size_t(infoRevision(m)) + infoInitialised(m);
    fold += infoProjectUuid(m).isNull() + infoValue(m) + std::size_t(infoTime(m).value_or(0));
    fold += infoText(m).size() + infoEntries(m).size();
    fold += announceDeviceType(m) + announceVariant(m) + announceSerial(m).size();
    fold += announceFirmwareVersion(m)[0] + std::size_t(announceRevision(m));
    fold += std::size_t(announcePort(m)) + announceName(m).size();
    fold += descriptorVariant(m) + descriptorFirmwareVersion(m)[1];
    fold += std::size_t(descriptorRevision(m)) + std::size_t(nameListOperation(m));
    fold += nameListEntries(m).size();
    if (const auto edit = readUserEdit(m))
        fold += edit->userName.size() + edit->newName.value_or(QString()).size();
    fold += subjectDeviceType(m) + subjectSerial(m).size();
    fold += m.countedText(NetMessage::HEADER_SIZE, 0xFFFFFFFFu).size();
    return fold + readSettingsAndTransfers(m) + readDeviceFields(m);
}

// The bytes in an allocation of exactly their size.
std::unique_ptr<char[]> exactCopy(const char* data, std::size_t size)
{
    std::unique_ptr<char[]> copy(new char[size == 0 ? 1 : size]);
    if (size != 0)
        std::memcpy(copy.get(), data, size);
    return copy;
}

volatile std::size_t fuzzSink = 0;

} // namespace

int fuzzNetMessageStream(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte chooses the read sizes, the rest is the stream.
    const int step = 1 + data[0] % 64;
    QByteArray written;
    QBuffer device(&written);
    device.open(QIODevice::ReadWrite);
    int counter = 0;
    QByteArray buffer;
    const char* stream = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    for (std::size_t start = 0; start < length; start += std::size_t(step)) {
        const qint64 position = device.pos();
        device.seek(written.size());
        device.write(stream + start,
                     qint64(std::min<std::size_t>(std::size_t(step), length - start)));
        device.seek(position);
        // Bounded: every call consumes at least one byte or returns a message.
        for (int calls = 0; device.bytesAvailable() > 0 && calls < 4 * step + 8; ++calls) {
            const auto message = NetMessage::readStreamMessage(&device, counter, buffer);
            if (!message)
                continue;
            const int messageLength = message->length();
            if (messageLength < NetMessage::HEADER_SIZE ||
                messageLength > NetMessage::MAX_STREAM_LENGTH || !message->hasMagic())
                std::abort();
            const auto copy = exactCopy(message->data(), std::size_t(messageLength));
            fuzzSink = fuzzSink + readEveryField(NetMessage::Message(copy.get(), messageLength));
        }
        if (device.bytesAvailable() > 0)
            std::abort(); // the reader stalled
    }
    return 0;
}

int fuzzNetMessageDatagram(const std::uint8_t* data, std::size_t size)
{
    const std::size_t received = std::min<std::size_t>(size, NetMessage::BUFFER_SIZE);
    const auto copy = exactCopy(reinterpret_cast<const char*>(data), received);
    const bool accepted = NetMessage::acceptDatagram(copy.get(), qint64(received));
    // Readers must hold even for bytes that acceptance refuses.
    fuzzSink = fuzzSink + readEveryField(NetMessage::Message(copy.get(), int(received))) + accepted;
    return 0;
}

int fuzzDiscoveryDatagram(const std::uint8_t* data, std::size_t size)
{
    const auto copy = exactCopy(reinterpret_cast<const char*>(data), size);
    fuzzSink = fuzzSink + NetMessage::isValidDiscoveryDatagram(qint64(size), copy.get());
    // The reply handler's parse, over what a read of up to 1021 bytes would give.
    if (const auto beacon = NetMessage::readBeacon(copy.get(), qint64(size))) {
        for (const auto& [key, value] : *beacon)
            fuzzSink = fuzzSink + std::size_t(key.size() + value.size());
    }
    return 0;
}
