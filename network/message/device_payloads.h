// Builders and readers of the device-side messages: DEVICE_EVENT (the universe event and the
// text events), and the codec's TRIGGER with its script variables, TEXT_PAIR, TEXT_PAIR_SETTING,
// REMOTE_DEVICE_DATA, ADDRESS_ASSIGN, ADDRESS_BLOCK and FOUR_VALUES. Builders stay within the
// 1056-byte buffer; readers check the peer's counts and offsets against `length`.
#pragma once

#include "network/message/net_message.h"
#include "script/lua/script_variant.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace NetMessage {

constexpr int DEVICE_EVENT_RECORD_SIZE = 517;
constexpr int DEVICE_EVENT_TEXT_MAX = 128;
constexpr int TRIGGER_MAX_VARIABLES = 64;
constexpr int REMOTE_DEVICE_RECORD_SIZE = 176;
constexpr int ADDRESS_BLOCK_SIZE = 124;
constexpr std::uint8_t DEVICE_EVENT_UNIVERSE = 6;

// A universe event (kind 6): the universe in its packed 32-bit form, a value and a flag.
struct UniverseEvent
{
    std::uint32_t packedUniverse = 0;
    std::uint8_t value = 0;
    bool flag = false;
};

// What TEXT_PAIR and TEXT_PAIR_SETTING carry.
struct TextPair
{
    QString first;
    QString second;
    std::uint16_t value = 0;
};

// record: the 517-byte event record (its first byte the kind); the texts, at most 128 bytes
// each, are written over it from 24.
int buildDeviceEvent(Buffer& buffer, const char* record, const QByteArray& first,
                     const QByteArray& second);
// -1 for another type.
int deviceEventKind(const Message& message);
// Kind 6 with byte 20 zero; nothing otherwise.
std::optional<UniverseEvent> readUniverseEvent(const Message& message);
// The two texts; nothing when their counts run past `length`.
std::optional<std::pair<QByteArray, QByteArray>> readDeviceEventTexts(const Message& message);

// At most 64 variables; texts are cut to the buffer.
int buildTrigger(Buffer& buffer, std::uint16_t tag, const QUuid& project, std::uint32_t number,
                 std::int32_t value, bool flag, const std::vector<ScriptApi::Variant>& variables);
// The value at 32; -1 for another type.
std::int64_t triggerValue(const Message& message);
bool triggerFlag(const Message& message);
// Resizes the list to the count and sets each entry by its kind. A count above 64 is logged
// and, like entries past `length`, leaves the list unchanged (false). A text whose bytes lie
// past `length` stays empty.
bool readTriggerVariables(const Message& message, std::vector<ScriptApi::Variant>& variables);

// Each text cut to the space left in the buffer.
int buildTextPair(Buffer& buffer, std::uint16_t tag, const QUuid& project, std::uint32_t number,
                  const QString& first, const QString& second);
// Operation 0 carries the texts and the value; operations 1 and 2 only themselves.
int buildTextPairSetting(Buffer& buffer, std::uint8_t operation, const TextPair& pair);
// TEXT_PAIR (value 0) or TEXT_PAIR_SETTING; nothing for another type.
std::optional<TextPair> readTextPair(const Message& message);

// record: 176 bytes whose first is the device type; `length` by the type.
int remoteDeviceDataLength(std::uint8_t deviceType);
int buildRemoteDeviceData(Buffer& buffer, const char* record);
QByteArray readRemoteDeviceData(const Message& message);

int buildAddressAssign(Buffer& buffer, const QUuid& project, std::uint32_t number,
                       std::uint8_t value, const std::array<std::uint8_t, 4>& bytes);
int buildAddressBlock(Buffer& buffer, const QUuid& project, std::uint32_t number,
                      std::uint8_t value, const QByteArray& block);
// ADDRESS_ASSIGN and ADDRESS_BLOCK: the byte at 32, -1 for other types.
int addressValue(const Message& message);
QByteArray addressAssignBytes(const Message& message);
QByteArray addressBlock(const Message& message);

// Operation 0 carries four values, 1 the last two, 2 none.
int buildFourValues(Buffer& buffer, std::uint8_t operation,
                    const std::array<std::uint32_t, 4>& values);
// -1 for another type.
int fourValuesOperation(const Message& message);
std::array<std::uint32_t, 4> readFourValues(const Message& message);

} // namespace NetMessage
