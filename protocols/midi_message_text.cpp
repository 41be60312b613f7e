#include "protocols/midi_message_text.h"

#include "protocols/midi_message.h"

namespace {

QString midiHexByte(unsigned value)
{
    return QStringLiteral("%1").arg(value & 0xFFu, 2, 16, QLatin1Char('0')).toUpper();
}

// A universal real-time system exclusive message (F0 7F <device> 02 ...): its variable codes
// read "??".
bool isUniversalRealTime(const MidiMessage& message)
{
    return message.kind == MidiMessage::System && message.channel == 0 &&
           message.data.size() >= 3 && message.data[0] == 0x7F && message.data[2] == 0x02;
}

} // namespace

QString midiMessageText(const MidiMessage& message, bool hideIndex)
{
    QString out;
    if (message.kind == MidiMessage::System)
        out = midiHexByte(0xF0u + (message.channel & 0x0Fu));
    else if (message.kind > MidiMessage::System)
        out = QStringLiteral("FF");
    else if (message.channel == MidiMessage::anyChannel)
        out = QString::number(8 + message.kind, 16).toUpper() + QLatin1Char('?');
    else
        out = midiHexByte(0x80u + 16u * message.kind + (message.channel & 0x0Fu));

    const bool realTime = isUniversalRealTime(message);
    const std::size_t count = message.data.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t value = message.data[i];
        out += QLatin1Char(' ');
        if (value < 0x80) {
            out += midiHexByte(value);
            continue;
        }
        if (realTime) {
            out += QLatin1String("??");
            continue;
        }
        const unsigned index = value & 0x07u;
        const unsigned length = ((value >> 3) & 0x03u) + 1;
        const unsigned format = (value >> 5) & 0x03u;
        out += QLatin1Char('<');
        if (!hideIndex)
            out += QString::number(index + 1) + QLatin1Char(',');
        if (length > 1)
            out += QString::number(length);
        static const char letters[] = {'c', 'd', 'x'};
        if (format < 3)
            out += QLatin1Char(letters[format]);
        out += QLatin1Char('>');
        i += length - 1;
    }
    if (message.isSystemExclusive())
        out += QLatin1String(" F7");
    return out;
}

QString midiMessageListText(const std::vector<MidiMessage>& messages, bool hideIndex,
                            bool oneLinePerMessage)
{
    QString out;
    for (const MidiMessage& message : messages) {
        out += midiMessageText(message, hideIndex);
        out += oneLinePerMessage ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return out.trimmed();
}
