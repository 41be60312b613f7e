#include "model/legacy_adjustment_record.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

void LegacyAdjustmentRecord::write(OutStream& out) const
{
    out << static_cast<qint32>(level) << size << point << position;
    for (const float factor : factors)
        out << factor;
    out << static_cast<quint32>(maskValueA) << static_cast<quint32>(maskValueB);
}

void LegacyAdjustmentRecord::read(InStream& in)
{
    qint32 storedLevel = 0;
    in >> storedLevel >> size >> point >> position;
    for (float& factor : factors)
        in >> factor;
    quint32 a = 0;
    quint32 b = 0;
    in >> a >> b;
    Archive::StreamDetail::checkElement(in);
    level = storedLevel;
    maskValueA = a;
    maskValueB = b;
}
