#include "archive/rgb_data_stream.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"

namespace {

const Archive::ModelFactoryRegistrar rgbDataRegistrar(RGBData::staticTypeCode(),
                                                      &Archive::newInstance<RGBData>);

constexpr quint16 lastVersionWithBooleanMask = 102;

} // namespace

InStream& operator>>(InStream& in, RGBData& colour)
{
    quint8 bytes[6] = {};
    for (quint8& byte : bytes)
        in >> byte;
    colour.red = bytes[0];
    colour.green = bytes[1];
    colour.blue = bytes[2];
    colour.level = bytes[3];
    colour.temperature = bytes[4];
    colour.mask = bytes[5];
    if (in.version <= lastVersionWithBooleanMask)
        colour.mask = colour.mask == 1 ? RGBData::AllChannels : 0;
    return in;
}

OutStream& operator<<(OutStream& out, const RGBData& colour)
{
    out << quint8(colour.red) << quint8(colour.green) << quint8(colour.blue) << quint8(colour.level)
        << quint8(colour.temperature) << quint8(colour.mask);
    return out;
}
