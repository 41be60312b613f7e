#include "model/legacy_element_record.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"

void LegacyElementRecord::write(OutStream& out) const
{
    out << static_cast<quint32>(universeId) << static_cast<quint32>(secondKey)
        << static_cast<quint16>(startChannel) << static_cast<quint16>(width);
}

void LegacyElementRecord::read(InStream& in)
{
    quint32 a = 0, b = 0;
    quint16 c = 0, d = 0;
    in >> a >> b >> c >> d;
    universeId = a;
    secondKey = b;
    startChannel = c;
    width = d;
}
