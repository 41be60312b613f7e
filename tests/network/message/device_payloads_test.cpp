// Device-event, trigger, text-pair and device-data payloads: the universe event's guard byte,
// text events with counts past `length`, trigger variables of every kind read back and against
// the python peer, the 64-variable limit and its log line, the text pairs' counted and
// zero-terminated texts, the remote device data lengths by type, and the address and
// four-value messages.
#include "network/message/device_payloads.h"

#include "network/message/net_message_peer.h"
#include "network/message/transfer_payloads.h"
#include "protocols/debug_print_capture.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <cstring>

using namespace NetMessage;

namespace {

const QUuid triggerProject(QStringLiteral("{0a0b0c0d-0e0f-1011-1213-141516171819}"));

ScriptApi::Variant intVariant(std::int32_t value, std::int32_t range)
{
    ScriptApi::Variant variant;
    variant.setInt(value, range);
    return variant;
}

ScriptApi::Variant textVariant(const char* text)
{
    ScriptApi::Variant variant;
    variant.setString(text);
    return variant;
}

std::vector<ScriptApi::Variant> everyKind()
{
    ScriptApi::Variant real;
    real.setReal(0x00018000);
    ScriptApi::Variant address;
    address.setIpAddress(0xC0A80001);
    return {intVariant(-5, 100),  real,           textVariant("hello"), address,
            ScriptApi::Variant(), textVariant("")};
}

std::string textOf(const ScriptApi::Variant& variant)
{
    const char* text = nullptr;
    return variant.toString(text) && text ? std::string(text) : std::string("<none>");
}

} // namespace

TEST(DeviceEventPayload, UniverseEventNeedsItsZeroByte)
{
    Buffer buffer{};
    writeHeader(buffer, DEVICE_EVENT, 21);
    writeU8(buffer, 12, DEVICE_EVENT_UNIVERSE);
    writeBE32(buffer, 14, 0x01000080);
    writeU8(buffer, 18, 200);
    writeU8(buffer, 19, 3);
    const auto event = readUniverseEvent(Message(buffer.data(), 21));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->packedUniverse, 0x01000080u);
    EXPECT_EQ(event->value, 200);
    EXPECT_TRUE(event->flag);
    writeU8(buffer, 20, 1);
    EXPECT_FALSE(readUniverseEvent(Message(buffer.data(), 21)));
    writeU8(buffer, 20, 0);
    writeU8(buffer, 12, 5);
    EXPECT_FALSE(readUniverseEvent(Message(buffer.data(), 21)));
}

TEST(DeviceEventPayload, TextEventsCutAndCheckedAgainstLength)
{
    std::array<char, DEVICE_EVENT_RECORD_SIZE> record;
    record.fill('r');
    record[0] = 9;
    Buffer buffer;
    int length = buildDeviceEvent(buffer, record.data(), "name", QByteArray(200, 's'));
    EXPECT_EQ(length, 24 + 4 + 128);
    EXPECT_EQ(deviceEventKind(Message(buffer.data(), length)), 9);
    const auto texts = readDeviceEventTexts(Message(buffer.data(), length));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->first, QByteArray("name"));
    EXPECT_EQ(texts->second, QByteArray(128, 's'));
    // The record's bytes between the counts and the texts travel as they are.
    EXPECT_EQ(QByteArray(buffer.data() + 15, 9), QByteArray(9, 'r'));
    buffer[14] = char(129);
    EXPECT_FALSE(readDeviceEventTexts(Message(buffer.data(), length)));
}

TEST(TriggerPayload, EveryKindReadBack)
{
    Buffer buffer;
    const auto sent = everyKind();
    const int length = buildTrigger(buffer, 77, triggerProject, 12, -1, true, sent);
    EXPECT_EQ(length, 40 + 12 * 6 + 5);
    const Message message(buffer.data(), length);
    EXPECT_EQ(message.tag(), 77);
    EXPECT_EQ(messageProjectUuid(message), triggerProject);
    EXPECT_EQ(messageNumber(message), 12);
    EXPECT_EQ(triggerValue(message), -1);
    EXPECT_TRUE(triggerFlag(message));
    std::vector<ScriptApi::Variant> read;
    ASSERT_TRUE(readTriggerVariables(message, read));
    ASSERT_EQ(read.size(), sent.size());
    std::int32_t number = 0;
    EXPECT_TRUE(read[0].toInt(number));
    EXPECT_EQ(number, -5);
    EXPECT_EQ(read[0].getRange(), 100);
    EXPECT_TRUE(read[1].isReal());
    EXPECT_EQ(read[1], sent[1]);
    EXPECT_EQ(textOf(read[2]), "hello");
    EXPECT_EQ(read[3], sent[3]);
    EXPECT_EQ(read[4].kind(), ScriptApi::Variant::Empty);
    // A text of count 0 reads as the empty text.
    EXPECT_TRUE(read[5].isString());
    EXPECT_EQ(textOf(read[5]), "");
}

TEST(TriggerPayload, AgreesWithThePeer)
{
    Buffer buffer;
    const int length = buildTrigger(buffer, 0, triggerProject, 3, 9, false,
                                    {intVariant(7, 255), textVariant("sun")});
    const QJsonObject peer = NetMessagePeer::decode(buffer.data(), length);
    if (peer.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(peer[QStringLiteral("variables")].toArray(),
              (QJsonArray{QJsonArray{0, 7, 255}, QJsonArray{2, "sun"}}));
    EXPECT_EQ(peer[QStringLiteral("returned")].toInt(), 9);

    const QByteArray bytes = NetMessagePeer::encode(QJsonObject{
        {"kind", "trigger"},
        {"uuid", "0a0b0c0d-0e0f-1011-1213-141516171819"},
        {"value", 4},
        {"returned", -1},
        {"variables", QJsonArray{QJsonArray{2, "moon"}, QJsonArray{3, 0x7F000001, 0}}}});
    std::vector<ScriptApi::Variant> read;
    ASSERT_TRUE(readTriggerVariables(Message(bytes.constData(), int(bytes.size())), read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(textOf(read[0]), "moon");
    std::uint32_t address = 0;
    EXPECT_TRUE(read[1].toIpAddress(address));
    EXPECT_EQ(address, 0x7F000001u);
}

TEST(TriggerPayload, SixtyFiveVariablesBuiltAs64AndACountOf65Ignored)
{
    Buffer buffer;
    const std::vector<ScriptApi::Variant> many(65, intVariant(1, 10));
    int length = buildTrigger(buffer, 0, triggerProject, 0, 0, false, many);
    EXPECT_EQ(length, 40 + 12 * 64);
    EXPECT_EQ(std::uint8_t(buffer[39]), 64);

    std::vector<ScriptApi::Variant> list{textVariant("kept")};
    writeU8(buffer, 39, 65);
    DebugPrintCapture capture;
    EXPECT_FALSE(readTriggerVariables(Message(buffer.data(), length), list));
    EXPECT_EQ(capture.printed(), std::vector<std::string>{
                                     "Ignoring trigger with invalid variable count 0x00000041\n"});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(textOf(list[0]), "kept");

    // Entries past `length` are refused as well; a text past it stays empty.
    writeU8(buffer, 39, 3);
    EXPECT_FALSE(readTriggerVariables(Message(buffer.data(), 40 + 12 * 2), list));
    length = buildTrigger(buffer, 0, triggerProject, 0, 0, false, {textVariant("abc")});
    writeBE32(buffer, 48, 4);
    ASSERT_TRUE(readTriggerVariables(Message(buffer.data(), length), list));
    EXPECT_EQ(list[0].kind(), ScriptApi::Variant::Empty);
}

TEST(TriggerPayload, TextsAreCutToTheBuffer)
{
    const std::string big(700, 't');
    Buffer buffer;
    const int length = buildTrigger(buffer, 0, triggerProject, 0, 0, false,
                                    {textVariant(big.c_str()), textVariant(big.c_str())});
    EXPECT_EQ(length, BUFFER_SIZE);
    std::vector<ScriptApi::Variant> read;
    ASSERT_TRUE(readTriggerVariables(Message(buffer.data(), length), read));
    EXPECT_EQ(textOf(read[0]).size(), 700u);
    EXPECT_EQ(textOf(read[1]).size(), std::size_t(BUFFER_SIZE - 64 - 700));
}

TEST(TextPairPayloads, CountedAndTerminatedTexts)
{
    Buffer buffer;
    int length = buildTextPair(buffer, 5, triggerProject, 8, QStringLiteral("Zone"),
                               QStringLiteral("Bühne"));
    EXPECT_EQ(length, 40 + 4 + 6);
    auto pair = readTextPair(Message(buffer.data(), length));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first, QStringLiteral("Zone"));
    EXPECT_EQ(pair->second, QStringLiteral("Bühne"));
    EXPECT_EQ(messageNumber(Message(buffer.data(), length)), 8);

    // A count of 0xFFFFFFFF reads up to the text's zero byte.
    Buffer terminated{};
    writeHeader(terminated, TEXT_PAIR, 40 + 4 + 3);
    writeBE32(terminated, 32, 0xFFFFFFFFu);
    writeBE32(terminated, 36, 2);
    std::memcpy(terminated.data() + 40, "abc\0de", 6);
    pair = readTextPair(Message(terminated.data(), 47));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first, QStringLiteral("abc"));
    EXPECT_EQ(pair->second, QStringLiteral("de"));
    writeBE32(terminated, 36, 4);
    EXPECT_TRUE(readTextPair(Message(terminated.data(), 47))->second.isEmpty());

    length = buildTextPairSetting(buffer, 0, TextPair{"key", "value", 0x0102});
    EXPECT_EQ(length, 23 + 3 + 5);
    pair = readTextPair(Message(buffer.data(), length));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first, QStringLiteral("key"));
    EXPECT_EQ(pair->second, QStringLiteral("value"));
    EXPECT_EQ(pair->value, 0x0102);
    for (const std::uint8_t operation : {1, 2}) {
        length = buildTextPairSetting(buffer, operation, TextPair{"key", "value", 1});
        EXPECT_EQ(length, 23);
        EXPECT_EQ(QByteArray(buffer.data() + 13, 10), QByteArray(10, '\0'));
    }
    length = buildTextPairSetting(buffer, 0, TextPair{QString(2000, 'a'), QString(50, 'b'), 0});
    EXPECT_EQ(length, BUFFER_SIZE);
    EXPECT_EQ(readTextPair(Message(buffer.data(), length))->first.size(), 1033);
}

TEST(RemoteDeviceDataPayload, LengthsByDeviceType)
{
    const std::pair<int, int> table[] = {{101, 44},  {102, 44},  {103, 44},  {104, 13}, {105, 18},
                                         {106, 12},  {107, 13},  {108, 46},  {109, 17}, {110, 17},
                                         {111, 188}, {112, 188}, {113, 188}, {114, 17}, {115, 12},
                                         {116, 92},  {117, 92},  {118, 92},  {7, 12},   {200, 12}};
    for (const auto& [type, expected] : table) {
        std::array<char, REMOTE_DEVICE_RECORD_SIZE> record;
        record.fill(char(0x5A));
        record[0] = char(type);
        Buffer buffer;
        const int length = buildRemoteDeviceData(buffer, record.data());
        EXPECT_EQ(length, expected) << type;
        const Message message(buffer.data(), length);
        EXPECT_EQ(message.version(), 1);
        EXPECT_EQ(readRemoteDeviceData(message), QByteArray(record.data(), expected - 12));
    }
}

TEST(AddressAndFourValuePayloads, Layouts)
{
    Buffer buffer;
    int length = buildAddressAssign(buffer, triggerProject, 21, 4, {1, 2, 3, 4});
    EXPECT_EQ(length, 37);
    EXPECT_EQ(addressValue(Message(buffer.data(), length)), 4);
    EXPECT_EQ(addressAssignBytes(Message(buffer.data(), length)).toHex(), QByteArray("01020304"));
    EXPECT_EQ(messageNumber(Message(buffer.data(), length)), 21);
    length = buildAddressBlock(buffer, triggerProject, 22, 5, QByteArray(124, 'b'));
    EXPECT_EQ(length, 157);
    EXPECT_EQ(addressValue(Message(buffer.data(), length)), 5);
    EXPECT_EQ(addressBlock(Message(buffer.data(), length)), QByteArray(124, 'b'));
    EXPECT_EQ(messageProjectUuid(Message(buffer.data(), length)), triggerProject);

    const std::array<std::uint32_t, 4> values{1, 2, 3, 4};
    length = buildFourValues(buffer, 0, values);
    EXPECT_EQ(length, 29);
    EXPECT_EQ(readFourValues(Message(buffer.data(), length)), values);
    length = buildFourValues(buffer, 1, values);
    EXPECT_EQ(readFourValues(Message(buffer.data(), length)),
              (std::array<std::uint32_t, 4>{0, 0, 3, 4}));
    length = buildFourValues(buffer, 2, values);
    EXPECT_EQ(readFourValues(Message(buffer.data(), length)), (std::array<std::uint32_t, 4>{}));
    EXPECT_EQ(fourValuesOperation(Message(buffer.data(), length)), 2);
    EXPECT_EQ(addressValue(Message(buffer.data(), length)), -1);
}
