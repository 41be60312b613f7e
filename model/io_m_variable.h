// A reference to a variable an IO module captured, as an IO-module property value may hold it in
// a QVariant (registered as "IoMVariable"): the variable's index and its kind. A plain value.
// Its variant stream form is the kind's low 8 bits as a signed 8-bit integer, then the index as
// a signed 16-bit integer.
#pragma once

#include <QMetaType>

#include <cstdint>

class QDataStream;

struct IoMVariable
{
    static constexpr std::uint16_t noIndex = 0xFFFF;

    IoMVariable() = default;
    IoMVariable(std::uint16_t index, std::uint32_t kind) : index(index), kind(kind) {}

    bool operator==(const IoMVariable& other) const
    {
        return index == other.index && kind == other.kind;
    }
    bool operator!=(const IoMVariable& other) const { return !(*this == other); }

    std::uint16_t index = noIndex;
    std::uint32_t kind = 0;
};

QDataStream& operator<<(QDataStream& stream, const IoMVariable& variable);
QDataStream& operator>>(QDataStream& stream, IoMVariable& variable);

Q_DECLARE_METATYPE(IoMVariable)
