#include "protocols/midi_message.h"
#include "protocols/midi_message_text.h"

#include <gtest/gtest.h>

namespace {

struct MidiTextCase
{
    MidiMessage message;
    bool hideIndex;
    const char* text;
};

TEST(MidiText, WritesPatterns)
{
    const std::vector<MidiTextCase> cases = {
        {MidiMessage(1, 0, {0x3C, 0x7F}), false, "90 3C 7F"},
        {MidiMessage(3, 3, {0x07, 0x00}), false, "B3 07 00"},
        {MidiMessage(6, 15, {}), false, "EF"},
        {MidiMessage(1, 255, {0x3C}), false, "9? 3C"},
        // 0xA8: index bits 0 (shown as 1), length 2, format d; the next place is not written.
        {MidiMessage(3, 255, {0x07, 0xA8, 0x00}), false, "B? 07 <1,2d>"},
        {MidiMessage(3, 255, {0x07, 0xA8, 0x00}), true, "B? 07 <2d>"},
        // 0x80 + index 5: one-byte character variable; 0xFB: index 3, length 4, no format.
        {MidiMessage(0, 2, {0x85, 0xFB, 1, 2, 3}), false, "82 <6,c> <4,4>"},
        {MidiMessage(4, 0, {0xC2}), false, "C0 <3,x>"},
        // A variable whose length runs past the end of the data.
        {MidiMessage(1, 0, {0x3C, 0x98}), false, "90 3C <1,4c>"},
        {MidiMessage(7, 0, {0x7D, 0x01}), false, "F0 7D 01 F7"},
        {MidiMessage(7, 8, {}), false, "F8"},
        {MidiMessage(7, 2, {0x10, 0x20}), false, "F2 10 20"},
        {MidiMessage(7, 0, {0x7F, 0x90, 0x02, 0xA8, 0x00}), false, "F0 7F ?? 02 ?? 00 F7"},
        {MidiMessage(7, 0, {0x7E, 0x90, 0x02}), false, "F0 7E <1,3c> F7"},
        {MidiMessage(8, 0, {0x01}), false, "FF 01"},
        {MidiMessage(), false, "FF"},
    };
    for (const MidiTextCase& c : cases)
        EXPECT_EQ(midiMessageText(c.message, c.hideIndex), QString::fromLatin1(c.text)) << c.text;
}

TEST(MidiText, ListsPatterns)
{
    const std::vector<MidiMessage> messages = {MidiMessage(1, 0, {0x3C, 0x7F}),
                                               MidiMessage(3, 255, {0x07, 0xA8, 0x00})};
    EXPECT_EQ(midiMessageListText(messages, false, true), QStringLiteral("90 3C 7F\nB? 07 <1,2d>"));
    EXPECT_EQ(midiMessageListText(messages, true, false), QStringLiteral("90 3C 7F B? 07 <2d>"));
    EXPECT_EQ(midiMessageListText({}, false, true), QString());
}

} // namespace
