// The message pattern of a serial, network or other IO trigger or action: literal bytes with
// variable stretches (placeholders, whose bytes are held as zeros). Patterns are read and typed
// in three formats: text ("A\\n<d>"), hexadecimal ("0A FF <2d>") and dotted decimal
// ("192.168.<d>.1").
#pragma once

#include "model/io_placeholder.h"

#include <QString>

#include <cstdint>
#include <vector>

class IoMessage
{
public:
    enum Format { Text = 0, Hexadecimal = 1, DottedDecimal = 2 };

    void clear()
    {
        bytes.clear();
        placeholders.clear();
    }
    bool operator==(const IoMessage& other) const
    {
        return bytes == other.bytes && placeholders == other.placeholders;
    }
    bool operator!=(const IoMessage& other) const { return !(*this == other); }

    std::vector<std::uint8_t> bytes;
    // In ascending order of position.
    std::vector<IoPlaceholder> placeholders;
};

// The text form in the given format; `spaced` puts a blank between the items of the text and
// hexadecimal formats, `escaped` escapes "<", ">" and backslash in the text format.
QString ioMessageText(const IoMessage& message, int format, bool spaced, bool escaped);
// Clears the message and fills it from the text. Invalid placeholders are dropped; an
// unterminated one ends the parse. Variable indexes and the upper-case hexadecimal kind are read
// only in extended syntax.
void parseIoMessage(const QString& text, int format, IoMessage& message, bool extended);
