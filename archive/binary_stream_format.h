// Constants of the binary object stream's file layout, shared by its reader and its writer.
#pragma once

#include <QDataStream>

#include <cstdint>

namespace BinaryStreamFormat {

constexpr quint64 magic = 0x5c5cff335c5c33ffULL;
// Qt 5.4's encoding, which every stored file uses.
constexpr int dataStreamVersion = QDataStream::Qt_5_4;
static_assert(dataStreamVersion == 16, "the stored files use QDataStream version 16");

inline void configure(QDataStream& stream)
{
    stream.setVersion(dataStreamVersion);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

} // namespace BinaryStreamFormat
