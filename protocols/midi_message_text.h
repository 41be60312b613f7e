// MIDI message patterns as the trigger and action descriptions show them: hexadecimal bytes
// ("90 3C 7F"), "9?" for a channel message on any channel and the variables as placeholders
// ("<1,2d>", or "<2d>" with the index hidden).
#pragma once

#include <QString>

#include <vector>

class MidiMessage;

QString midiMessageText(const MidiMessage& message, bool hideIndex);
// The texts one after another, separated by line breaks when oneLinePerMessage is true and by
// blanks otherwise; no separator at the end.
QString midiMessageListText(const std::vector<MidiMessage>& messages, bool hideIndex,
                            bool oneLinePerMessage);
