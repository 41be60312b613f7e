#include "model/legacy_controller_kind_record.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

void LegacyControllerKindRecord::write(OutStream& out) const
{
    out << static_cast<quint8>(byteA) << static_cast<quint8>(byteB) << static_cast<quint32>(wordA)
        << static_cast<quint32>(wordB) << static_cast<quint8>(byteC) << static_cast<quint8>(byteD)
        << static_cast<quint32>(wordC);
}

void LegacyControllerKindRecord::read(InStream& in)
{
    quint8 a = 0, b = 0, c = 0, d = 0;
    quint32 first = 0, second = 0, third = 0;
    in >> a >> b >> first >> second >> c >> d >> third;
    Archive::StreamDetail::checkElement(in);
    byteA = a;
    byteB = b;
    wordA = first;
    wordB = second;
    byteC = c;
    byteD = d;
    wordC = third;
}
