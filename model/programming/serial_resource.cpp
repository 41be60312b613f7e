#include "model/programming/serial_resource.h"

#include <QDataStream>

QDataStream& operator<<(QDataStream& stream, const SerialResource& value)
{
    return stream << qint16(value.key());
}

QDataStream& operator>>(QDataStream& stream, SerialResource& value)
{
    qint16 key = 0;
    stream >> key;
    if (stream.status() == QDataStream::Ok)
        value.setKey(std::uint16_t(key));
    return stream;
}
