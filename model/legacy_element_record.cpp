#include "model/legacy_element_record.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"

void LegacyElementRecord::write(OutStream& out) const
{
    out << static_cast<quint32>(first) << static_cast<quint32>(second)
        << static_cast<quint16>(third) << static_cast<quint16>(fourth);
}

void LegacyElementRecord::read(InStream& in)
{
    quint32 a = 0, b = 0;
    quint16 c = 0, d = 0;
    in >> a >> b >> c >> d;
    first = a;
    second = b;
    third = c;
    fourth = d;
}
