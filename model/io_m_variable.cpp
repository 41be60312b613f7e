#include "model/io_m_variable.h"

#include <QDataStream>

QDataStream& operator<<(QDataStream& stream, const IoMVariable& variable)
{
    return stream << qint8(variable.kind & 0xFFu) << qint16(variable.index);
}

QDataStream& operator>>(QDataStream& stream, IoMVariable& variable)
{
    qint8 kind = 0;
    qint16 index = 0;
    stream >> kind >> index;
    variable.kind = std::uint8_t(kind);
    variable.index = std::uint16_t(index);
    return stream;
}
