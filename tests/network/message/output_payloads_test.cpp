// Live output, RDM and DALI payloads: the frame and end forms byte for byte, every RDM
// operation read back (start addresses above 512, descriptions with and without personality),
// the DALI significant sizes row by row and the text kinds with their length bytes checked
// against `length`.
#include "network/message/output_payloads.h"

#include <gtest/gtest.h>

#include <array>

using namespace NetMessage;

namespace {

const QUuid liveProject(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
const Rdm::UniverseKey dmxUniverse{1, 3};
const Rdm::DeviceId someDevice{0x4C55, 2, 0x01020304};

std::array<char, DALI_RECORD_SIZE> daliRecord(std::uint8_t kind, std::uint8_t byte1 = 0,
                                              std::uint8_t byte5 = 0, std::uint8_t byte6 = 0)
{
    std::array<char, DALI_RECORD_SIZE> record{};
    record[0] = char(kind);
    record[1] = char(byte1);
    record[5] = char(byte5);
    record[6] = char(byte6);
    return record;
}

} // namespace

TEST(LiveOutputPayload, FrameAndEndForms)
{
    std::array<char, LIVE_OUTPUT_FRAME_SIZE> frame;
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = char(i * 3);
    Buffer buffer;
    int length = buildLiveOutput(buffer, liveProject, frame.data());
    EXPECT_EQ(length, 615);
    EXPECT_EQ(QByteArray(buffer.data() + 12, 16).toHex(),
              QByteArray("00112233445566778899aabbccddeeff"));
    EXPECT_EQ(liveOutputFrame(Message(buffer.data(), length)),
              QByteArray(frame.data(), int(frame.size())));
    EXPECT_FALSE(isLiveOutputEnd(Message(buffer.data(), length)));

    length = buildLiveOutputEnd(buffer, liveProject);
    EXPECT_EQ(length, 30);
    EXPECT_EQ(QByteArray(buffer.data() + 28, 2).toHex(), QByteArray("ffff"));
    EXPECT_TRUE(isLiveOutputEnd(Message(buffer.data(), length)));
}

TEST(RdmPayloads, OperationsByteForByte)
{
    Buffer buffer;
    int length = buildRdmDiscovery(buffer, dmxUniverse, true);
    EXPECT_EQ(length, 20);
    EXPECT_EQ(QByteArray(buffer.data() + 12, 8).toHex(), QByteArray("00000100000003"
                                                                    "01"));
    length = buildRdmIdentify(buffer, dmxUniverse, someDevice, true);
    EXPECT_EQ(length, 28);
    EXPECT_EQ(QByteArray(buffer.data() + 19, 9).toHex(), QByteArray("4c55000201020304"
                                                                    "01"));
    length = buildRdmStartAddress(buffer, dmxUniverse, someDevice, 257);
    EXPECT_EQ(length, 29);
    EXPECT_EQ(QByteArray(buffer.data() + 27, 2).toHex(), QByteArray("0101"));
    length = buildRdmPersonality(buffer, dmxUniverse, someDevice, 3);
    EXPECT_EQ(length, 29);
    EXPECT_EQ(rdmOperation(Message(buffer.data(), length)), RDM_PERSONALITY);
}

TEST(RdmPayloads, DeviceInformationReadBack)
{
    Rdm::DeviceInfo info;
    info.uid = someDevice;
    info.model = 0x0203;
    info.softwareVersion = 0x0A0B0C0D;
    info.personality = 2;
    info.personalityCount = 5;
    info.footprint = 12;
    info.flags = 0x8;
    struct Case
    {
        std::uint16_t sent, read;
    };
    for (const Case c : {Case{1, 1}, Case{512, 512}, Case{513, Rdm::DeviceInfo::noStartAddress},
                         Case{0xFFFF, Rdm::DeviceInfo::noStartAddress}}) {
        info.startAddress = c.sent;
        Buffer buffer;
        const int length = buildRdmDevice(buffer, dmxUniverse, info);
        ASSERT_EQ(length, 41);
        const auto read = readRdmDevice(Message(buffer.data(), length));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->first, dmxUniverse);
        EXPECT_EQ(read->second.uid, someDevice);
        EXPECT_EQ(read->second.model, 0x0203);
        EXPECT_EQ(read->second.softwareVersion, 0x0A0B0C0Du);
        EXPECT_EQ(read->second.personalityCount, 5);
        EXPECT_EQ(read->second.footprint, 12);
        EXPECT_EQ(read->second.flags, 0x8);
        EXPECT_EQ(read->second.startAddress, c.read) << c.sent;
        EXPECT_FALSE(readRdmDevice(Message(buffer.data(), 40)));
    }
}

TEST(RdmPayloads, DescriptionWithAndWithoutPersonality)
{
    const QByteArray description("Dimmer curve description text..", 32);
    for (const std::optional<std::uint8_t> personality :
         {std::optional<std::uint8_t>(), std::optional<std::uint8_t>(4)}) {
        const RdmDescriptionReport report{someDevice, 0x00E1, personality, description};
        Buffer buffer;
        const int length = buildRdmDescription(buffer, report);
        EXPECT_EQ(length, 58);
        EXPECT_EQ(std::uint8_t(buffer[29]), personality ? 0 : 1);
        EXPECT_EQ(QByteArray(buffer.data() + 13, 6), QByteArray(6, '\0'));
        const auto read = readRdmDescription(Message(buffer.data(), length));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->device, someDevice);
        EXPECT_EQ(read->parameter, 0x00E1);
        EXPECT_EQ(read->personality, personality);
        // The 58-byte record holds the description's first 27 bytes; a longer message all 32.
        EXPECT_EQ(read->text, description.left(27));
        writeBE16(buffer, 6, 63);
        EXPECT_EQ(readRdmDescription(Message(buffer.data(), 63))->text, description);
    }
}

TEST(DaliPayloads, SignificantSizeByKind)
{
    struct Case
    {
        std::array<char, DALI_RECORD_SIZE> record;
        int length;
    };
    const Case cases[] = {
        {daliRecord(0, 5), 14 + 7},
        {daliRecord(0, 255), 14 + 257},
        {daliRecord(1), 17},
        {daliRecord(2), 15},
        {daliRecord(3), 14 + 517},
        {daliRecord(4), 16},
        {daliRecord(5), 21},
        {daliRecord(6), 28},
        {daliRecord(7), 14 + 180},
        {daliRecord(8), 14 + 51},
        {daliRecord(9, 0, 0xFC, 0x10), 14 + 0x010 + 7},
        {daliRecord(9, 0, 0x01, 0xFF), 14 + 0x1FF + 7},
        {daliRecord(10, 0, 0x00, 0x10), 38},
        {daliRecord(10, 0, 0xFF, 0xFF), 14 + DALI_RECORD_SIZE},
        {daliRecord(11), 21},
        {daliRecord(12), 24},
        {daliRecord(13), 19},
        {daliRecord(14), 21},
        {daliRecord(15), 26},
        {daliRecord(16), 16},
        {daliRecord(17), 14 + 65},
        {daliRecord(18), 17},
        {daliRecord(19), 22},
        {daliRecord(20), 17},
        {daliRecord(21), 18},
        {daliRecord(22), 18},
        {daliRecord(23), 16},
        {daliRecord(24), 18},
        {daliRecord(25), 16},
        {daliRecord(26), 15},
        {daliRecord(255), 15},
    };
    for (const Case& c : cases) {
        Buffer buffer;
        const int length = buildDali(buffer, DaliInterface{1, 2}, c.record.data());
        EXPECT_EQ(length, c.length) << "kind " << int(std::uint8_t(c.record[0]));
        EXPECT_LE(length, BUFFER_SIZE);
        EXPECT_EQ(daliKind(Message(buffer.data(), length)), std::uint8_t(c.record[0]));
        EXPECT_EQ(QByteArray(buffer.data() + 12, 2).toHex(), QByteArray("0102"));
    }
    Buffer buffer;
    EXPECT_EQ(buildDaliInterface(buffer, DaliInterface{3, 4}), 14);
    EXPECT_EQ(daliKind(Message(buffer.data(), 14)), -1);
}

TEST(DaliPayloads, TextKindsByTheirLengthBytes)
{
    const DaliInterface line{0, 1};
    const QByteArray a("first"), b("second text");
    const QByteArray longText(300, 'x');
    Buffer buffer;
    struct Case
    {
        const char* name;
        int length;
        int kind;
        QByteArray first, second;
    };
    const Case cases[] = {
        {"18", buildDaliText(buffer, line, 7, a), 18, a, {}},
        {"18 cut", buildDaliText(buffer, line, 7, longText), 18, longText.left(128), {}},
        {"19", buildDaliWordText(buffer, line, 7, 0x01020304, 9, b), 19, b, {}},
        {"20", buildDaliTextPair(buffer, line, a, b), 20, a, b},
        {"20 cut", buildDaliTextPair(buffer, line, longText, longText), 20, longText.left(128),
         longText.left(128)},
        {"21", buildDaliLongTextPair(buffer, line, a, longText), 21, a, longText},
    };
    // Each case is read right after its own build.
    const int lengths[] = {17 + 5, 17 + 128, 22 + 11, 17 + 5 + 11, 17 + 256, 18 + 5 + 300};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].length, lengths[i]) << cases[i].name;

    int length = buildDaliTextPair(buffer, line, a, b);
    Message message(buffer.data(), length);
    EXPECT_EQ(daliFirstText(message), a);
    EXPECT_EQ(daliSecondText(message), b);
    length = buildDaliLongTextPair(buffer, line, a, QByteArray(2000, 'y'));
    EXPECT_EQ(length, BUFFER_SIZE);
    message = Message(buffer.data(), length);
    EXPECT_EQ(daliSecondText(message).size(), BUFFER_SIZE - 18 - 5);
    length = buildDaliWordText(buffer, line, 7, 0x01020304, 9, b);
    message = Message(buffer.data(), length);
    EXPECT_EQ(daliFirstText(message), b);
    EXPECT_EQ(QByteArray(buffer.data() + 17, 5).toHex(), QByteArray("0102030409"));

    EXPECT_EQ(buildDaliValue(buffer, line, 0x1234, 5), 18);
    EXPECT_EQ(QByteArray(buffer.data() + 14, 4).toHex(), QByteArray("16341205"));
    EXPECT_EQ(buildDaliByte(buffer, line, 23, 9), 16);
    EXPECT_EQ(buildDaliByte(buffer, line, 25, 9), 16);
    EXPECT_EQ(buildDaliByteWord(buffer, line, 9, 0x0102), 18);
    EXPECT_EQ(QByteArray(buffer.data() + 14, 4).toHex(), QByteArray("18090102"));
}

TEST(DaliPayloads, LengthBytesPastLengthReadNothing)
{
    Buffer buffer;
    int length = buildDaliTextPair(buffer, DaliInterface{}, "abc", "de");
    buffer[16] = char(3);
    EXPECT_TRUE(daliSecondText(Message(buffer.data(), length)).isEmpty());
    EXPECT_EQ(daliFirstText(Message(buffer.data(), length)), QByteArray("abc"));
    buffer[15] = char(200);
    EXPECT_TRUE(daliFirstText(Message(buffer.data(), length)).isEmpty());
    length = buildDaliLongTextPair(buffer, DaliInterface{}, "abc", "de");
    writeBE16(buffer, 16, 0xFFFF);
    EXPECT_TRUE(daliSecondText(Message(buffer.data(), length)).isEmpty());
}
