#include "model/interface/skin_property_key.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

void SkinPropertyKey::write(OutStream& out) const
{
    out << quint32(itemType) << key;
}

void SkinPropertyKey::read(InStream& in)
{
    quint32 readType = 0;
    QString readKey;
    in >> readType >> readKey;
    Archive::StreamDetail::checkElement(in);
    itemType = readType;
    key = readKey;
}
