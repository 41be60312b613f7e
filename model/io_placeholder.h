// A variable stretch of an IO message pattern: its kind (the letter of its text form), where it
// starts in the pattern's bytes, how many bytes it covers, its parameter and the variable it
// binds. The text form is "<s>", "<d>", "<4d>" or "<2,4d:3>" (variable 2, four bytes,
// parameter 3).
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

class IoPlaceholder
{
public:
    enum Kind : std::uint8_t { Char = 0, Decimal = 1, Hex = 2, String = 3, UpperHex = 4 };
    // A string of variable length; it occupies one byte of the pattern.
    static constexpr std::int16_t variableLength = -1;
    static constexpr std::uint16_t noVariable = 0xFFFF;

    bool isVariableLength() const { return length == variableLength; }
    bool hasVariable() const { return variableIndex != noVariable; }
    // The bytes the stretch covers in the pattern: one for a variable-length string, else the
    // length read as unsigned (strings may be longer than 32767 bytes).
    std::size_t byteCount() const
    {
        return isVariableLength() ? 1 : static_cast<std::uint16_t>(length);
    }
    // The placeholder's text form.
    QString text() const;

    bool operator==(const IoPlaceholder& other) const
    {
        return kind == other.kind && position == other.position && length == other.length &&
               parameter == other.parameter && variableIndex == other.variableIndex;
    }
    bool operator!=(const IoPlaceholder& other) const { return !(*this == other); }

    std::uint8_t kind = Char;
    std::uint16_t position = 0;
    std::int16_t length = 1;
    std::uint32_t parameter = 0;
    std::uint16_t variableIndex = noVariable;
};

// Whether one placeholder text is valid; when it is, fills kind, length, parameter and variable
// index (the position is left to the caller). Variable indexes are read only in extended syntax.
bool parseIoPlaceholder(const QString& text, IoPlaceholder& placeholder, bool extended);
