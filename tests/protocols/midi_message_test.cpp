// MIDI messages: wire bytes, Time Code and Show Control builders, the Show Control parser,
// matching, text and stream form.
#include "protocols/midi_message.h"

#include "archive/stream_test_support.h"

#include "archive/registry.h"
#include "archive/stream_containers.h"

#include "python_script.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::vector<std::uint8_t> serialised(const MidiMessage& message, std::size_t size)
{
    std::vector<std::uint8_t> buffer(size, 0xEE);
    buffer.resize(message.serialise(buffer.data(), buffer.size()));
    return buffer;
}

} // namespace

TEST(MidiMessageTest, NoteOnBytesAndText)
{
    const MidiMessage note(MidiMessage::NoteOn, 0, {0x3C, 0x7F});
    EXPECT_EQ(serialised(note, 8), (std::vector<std::uint8_t>{0x90, 0x3C, 0x7F}));
    EXPECT_EQ(note.toText(), "Status: Note On, Channel 1: 0x3c 0x7f");
    char small[12];
    EXPECT_EQ(note.toText(small, sizeof small), 11u);
    EXPECT_STREQ(small, "Status: Not");
    EXPECT_EQ(MidiMessage().toText(), "Status: Invalid");
    EXPECT_EQ(MidiMessage(9, 0, {}).toText(), "Status: Unmatched, Channel 1:");
}

TEST(MidiMessageTest, SystemExclusiveIsClosedAndCut)
{
    const MidiMessage sysex(MidiMessage::System, 0, {1, 2, 3});
    EXPECT_EQ(serialised(sysex, 4), (std::vector<std::uint8_t>{0xF0, 1, 2, 0xF7}));
    EXPECT_EQ(sysex.toText(), "Status: Extended 0: 0x01 0x02 0x03 0xf7");
    std::array<std::uint8_t, 2> tiny{};
    EXPECT_EQ(sysex.serialise(tiny.data(), tiny.size()), 0u);
    EXPECT_EQ(sysex.serialise(nullptr, 10), 0u);
}

TEST(MidiMessageTest, TimecodeAndQuarterFrames)
{
    MidiMessage timecode(MidiMessage::NoteOff, 5, {});
    timecode.setTimecode(0x7F, 1, 10, 20, 30, 12);
    EXPECT_EQ(timecode.kind, MidiMessage::System);
    EXPECT_EQ(timecode.channel, 5);
    EXPECT_EQ(timecode.data, (std::vector<std::uint8_t>{0x7F, 0x7F, 0x01, 0x01, 42, 20, 30, 12}));
    MidiMessage quarter;
    quarter.appendQuarterFrame(3, 9);
    EXPECT_EQ(serialised(quarter, 4), (std::vector<std::uint8_t>{0xF1, 0x39}));
}

TEST(MidiMessageTest, ShowControlRoundTrip)
{
    MidiMessage go;
    go.setShowControl(2, 1, 1, ShowControlNumber(1 * 65536 + 500), ShowControlNumber(3 << 16));
    EXPECT_EQ(go.data,
              (std::vector<std::uint8_t>{0x7F, 2, 0x02, 1, 1, '1', '.', '0', '5', 0, '3'}));
    std::uint8_t device = 0, format = 0, command = 0;
    ShowControlNumber cue, list;
    ASSERT_TRUE(go.parseShowControl(device, format, command, cue, list));
    EXPECT_EQ(device, 2);
    EXPECT_EQ(command, 1);
    EXPECT_EQ(cue.value, 1u * 65536 + 500);
    EXPECT_EQ(list.value, 3u << 16);

    MidiMessage coded;
    ShowControlNumber number = ShowControlNumber::fromCodedByte(0x80 + 64 + 2 * 8 + 5);
    coded.setShowControl(1, 1, 2, number, ShowControlNumber());
    EXPECT_EQ(coded.data.back(), 0x80 + 64 + 2 * 8 + 5);
    ASSERT_TRUE(coded.parseShowControl(device, format, command, cue, list));
    EXPECT_TRUE(cue.isCoded());
    EXPECT_EQ(cue.a, 64);
    EXPECT_EQ(cue.b, 3);
    EXPECT_EQ(cue.c, 5);
}

TEST(MidiMessageTest, ShowControlRefusals)
{
    std::uint8_t device = 0, format = 0, command = 0;
    ShowControlNumber cue, list;
    for (std::vector<std::uint8_t> data : {std::vector<std::uint8_t>{0x7E, 1, 2, 1, 1},
                                           {0x7F, 1, 3, 1, 1},
                                           {0x7F, 1, 2, 1, 4},
                                           {0x7F, 1, 2, 1, 1, '1', 'x'},
                                           {0x7F, 1, 2}}) {
        const MidiMessage message(MidiMessage::System, 0, data);
        EXPECT_FALSE(message.parseShowControl(device, format, command, cue, list));
    }
    const MidiMessage bare(MidiMessage::System, 0, {0x7F, 1, 2, 1, 11});
    ASSERT_TRUE(bare.parseShowControl(device, format, command, cue, list));
    EXPECT_EQ(cue.value, 0u);
}

TEST(MidiMessageTest, ShowControlNumbers)
{
    std::vector<std::uint8_t> text{'1', '.', '2', '3', '4', '5', '6'};
    std::size_t position = 0;
    ShowControlNumber number;
    ASSERT_TRUE(ShowControlNumber::parse(text, position, number));
    EXPECT_EQ(number.value, 1u * 65536 + 2345);
    EXPECT_EQ(ShowControlNumber(65536 + 5000).toText(), "1.5");
    EXPECT_EQ(ShowControlNumber(65536 + 500).toText(), "1.05");
    EXPECT_EQ(ShowControlNumber(7 << 16).toText(), "7");
    EXPECT_DOUBLE_EQ(ShowControlNumber(65536 + 5000).toDouble(), 1.5);
    EXPECT_EQ(ShowControlNumber::fromDouble(2.25).value, 2u * 65536 + 2500);
    std::vector<std::uint8_t> empty{0};
    position = 0;
    EXPECT_FALSE(ShowControlNumber::parse(empty, position, number));
    position = 1;
    EXPECT_TRUE(ShowControlNumber::parse(empty, position, number));
    EXPECT_EQ(number.value, 0u);
}

TEST(MidiMessageTest, MatchingRules)
{
    const MidiMessage anyChannel(MidiMessage::ControlChange, MidiMessage::anyChannel, {7, 1});
    const MidiMessage channel3(MidiMessage::ControlChange, 3, {7, 1});
    EXPECT_TRUE(anyChannel.matches(channel3));
    EXPECT_TRUE(channel3.equals(anyChannel));
    EXPECT_FALSE(channel3.equals(MidiMessage(MidiMessage::ControlChange, 3, {7, 2})));
    EXPECT_FALSE(channel3.matches(MidiMessage(MidiMessage::NoteOn, 3, {})));
    const MidiMessage systemAny(MidiMessage::System, MidiMessage::anyChannel, {});
    EXPECT_FALSE(systemAny.matches(MidiMessage(MidiMessage::System, 1, {})));
    EXPECT_EQ(MidiMessage::findStatusByte({0x10, 0x92, 0xA0}), std::optional<std::uint8_t>(0x92));
    EXPECT_FALSE(MidiMessage::findStatusByte({0x10, 0x7F}));
}

TEST(MidiMessageTest, StreamForm)
{
    const MidiMessage message(MidiMessage::PitchWheel, 2, {0x00, 0x40});
    const QByteArray bytes =
        StreamTest::written([&](OutStream& out) { Archive::writeValue(out, message); });
    EXPECT_EQ(StreamTest::hex(bytes), "00a3"
                                      "0602"
                                      "0006"
                                      "00000002"
                                      "0040");
    StreamTest::MemoryReader reader(bytes);
    MidiMessage copy;
    Archive::readValue(reader.stream(), copy);
    EXPECT_EQ(copy, message);
    EXPECT_TRUE(Archive::Registry::isRegistered(163));
}

TEST(MidiMessageTest, StatusBytesOfOutOfRangeKindsAndChannels)
{
    // Only the channel's low four bits reach the status byte; "any channel" (255) gives 15.
    EXPECT_EQ(serialised(MidiMessage(MidiMessage::NoteOn, 255, {1, 2}), 8),
              (std::vector<std::uint8_t>{0x9F, 1, 2}));
    EXPECT_EQ(serialised(MidiMessage(MidiMessage::ControlChange, 0x13, {7}), 8),
              (std::vector<std::uint8_t>{0xB3, 7}));
    // A kind above 7 has no status byte: nothing is written.
    for (int kind : {8, 9, 200, 255}) {
        std::vector<std::uint8_t> buffer(8, 0xEE);
        EXPECT_EQ(MidiMessage(std::uint8_t(kind), 0, {1}).serialise(buffer.data(), 8), 0u);
        EXPECT_EQ(buffer, std::vector<std::uint8_t>(8, 0xEE)) << kind;
    }
    EXPECT_EQ(MidiMessage(9, 255, {}).toText(), "Status: Unmatched, Channel 256:");
}

TEST(MidiMessageTest, ReadFromTheInputRing)
{
    MidiInputRing ring;
    ring.bytes[0] = 0x93;
    ring.bytes[1] = 0x40;
    ring.bytes[2] = 0x7F;
    ring.count = 2;
    MidiMessage message;
    message.readFrom(ring);
    EXPECT_EQ(message, MidiMessage(MidiMessage::NoteOn, 3, {0x40, 0x7F}));
    EXPECT_EQ(ring.count, 0u);
    // A counter past the ring reads only what the ring holds.
    ring.bytes.fill(0x11);
    ring.bytes[0] = 0xF0;
    ring.count = 100000;
    message.readFrom(ring);
    EXPECT_EQ(message.kind, MidiMessage::System);
    EXPECT_EQ(message.channel, 0);
    EXPECT_EQ(message.data, std::vector<std::uint8_t>(511, 0x11));
    ring.bytes[0] = 0xE5;
    message.readFrom(ring);
    EXPECT_EQ(message, MidiMessage(MidiMessage::PitchWheel, 5, {}));
}

TEST(MidiMessageTest, ShowControlNumbersWithLettersOrTooManyDigits)
{
    const std::vector<std::vector<std::uint8_t>> refused = {{'1', 'a'},
                                                            {'x'},
                                                            {'1', '.', '2', 'B'},
                                                            {'1', '2', '3', '4', '5', '6', '7'},
                                                            {'6', '5', '5', '3', '6'},
                                                            {'-', '1'}};
    for (const auto& text : refused) {
        std::size_t position = 0;
        ShowControlNumber number;
        EXPECT_FALSE(ShowControlNumber::parse(text, position, number))
            << std::string(text.begin(), text.end());
    }
    std::vector<std::uint8_t> largest{'6', '5', '5', '3', '5', '.', '9', '9', '9', '9', '9'};
    std::size_t position = 0;
    ShowControlNumber number;
    ASSERT_TRUE(ShowControlNumber::parse(largest, position, number));
    EXPECT_EQ(number.value, 65535u * 65536 + 9999);
    EXPECT_EQ(position, largest.size());
    // Inside a Show Control message the same texts refuse the message.
    std::uint8_t device = 0, format = 0, command = 0;
    ShowControlNumber cue, list;
    const MidiMessage sevenDigits(MidiMessage::System, 0,
                                  {0x7F, 1, 2, 1, 1, '1', '2', '3', '4', '5', '6', '7'});
    EXPECT_FALSE(sevenDigits.parseShowControl(device, format, command, cue, list));
    const MidiMessage letters(MidiMessage::System, 0, {0x7F, 1, 2, 1, 1, '1', 0, 'Q'});
    EXPECT_FALSE(letters.parseShowControl(device, format, command, cue, list));
}

// Python's mido reads what we write: channel messages, system exclusive, a quarter frame and a
// Time Code full frame.
TEST(MidiMessageTest, MidoParsesOurBytes)
{
    if (!pythonHasModule(QStringLiteral("mido")))
        GTEST_SKIP() << "python3-mido is not installed";
    MidiMessage timecode(MidiMessage::System, 0, {});
    timecode.setTimecode(0x01, 1, 10, 20, 30, 12);
    MidiMessage quarter;
    quarter.appendQuarterFrame(3, 9);
    MidiMessage showControl(MidiMessage::System, 0, {});
    showControl.setShowControl(1, 1, 1, ShowControlNumber(65536 + 5000),
                               ShowControlNumber(2 << 16));
    const std::vector<std::pair<MidiMessage, const char*>> cases = {
        {MidiMessage(MidiMessage::NoteOn, 0, {0x3C, 0x7F}),
         "note_on channel=0 note=60 velocity=127"},
        {MidiMessage(MidiMessage::NoteOff, 15, {0x3C, 0x00}),
         "note_off channel=15 note=60 velocity=0"},
        {MidiMessage(MidiMessage::ControlChange, 5, {0x07, 0x64}),
         "control_change channel=5 control=7 value=100"},
        {MidiMessage(MidiMessage::ProgramChange, 2, {0x09}), "program_change channel=2 program=9"},
        {MidiMessage(MidiMessage::PitchWheel, 1, {0x00, 0x40}), "pitchwheel channel=1 pitch=0"},
        {MidiMessage(MidiMessage::System, 0, {0x01, 0x02, 0x03}), "sysex data=(1,2,3)"},
        {quarter, "quarter_frame frame_type=3 frame_value=9"},
        {timecode, "sysex data=(127,1,1,1,42,20,30,12)"},
        {showControl, "sysex data=(127,1,2,1,1,49,46,53,0,50)"},
    };
    QStringList arguments;
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(600);
        bytes.resize(c.first.serialise(bytes.data(), bytes.size()));
        arguments
            << QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())).toHex();
    }
    const QString script = QStringLiteral(
        "import mido, sys\n"
        "for h in sys.argv[1:]:\n"
        "    m = mido.Message.from_bytes(bytes.fromhex(h))\n"
        "    print(' '.join(p for p in str(m).split(' ') if not p.startswith('time=')))\n");
    QString error;
    const auto output = runPython(script, arguments, &error);
    ASSERT_TRUE(output) << error.toStdString();
    const QStringList lines = output->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(lines[int(i)].toStdString(), cases[i].second) << arguments[int(i)].toStdString();
}
