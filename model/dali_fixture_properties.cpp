#include "model/dali_fixture_properties.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    daliFixturePropertiesRegistrar(DaliFixtureProperties::staticTypeCode(),
                                   &Archive::newInstance<DaliFixtureProperties>);

} // namespace

void DaliFixtureProperties::write(OutStream& out) const
{
    out << static_cast<quint8>(minimumLevel) << static_cast<quint8>(maximumLevel)
        << static_cast<quint8>(powerOnLevel) << static_cast<quint8>(failureLevel)
        << static_cast<quint8>(fadeTime) << static_cast<quint8>(fadeRate)
        << static_cast<quint8>(prolongTime) << useProlongTime
        << static_cast<quint32>(minimumColourTemperature)
        << static_cast<quint32>(maximumColourTemperature);
}

void DaliFixtureProperties::read(InStream& in)
{
    if (in.version <= 363)
        skipOldValues(in);
    quint8 levels[7] = {};
    for (quint8& level : levels)
        in >> level;
    in >> useProlongTime;
    minimumLevel = levels[0];
    maximumLevel = levels[1];
    powerOnLevel = levels[2];
    failureLevel = levels[3];
    fadeTime = levels[4];
    fadeRate = levels[5];
    prolongTime = levels[6];
    if (in.version > 680) {
        quint32 low = 0, high = 0;
        in >> low >> high;
        minimumColourTemperature = low;
        maximumColourTemperature = high;
    }
}

// Values of the old block form that have no place any more.
void DaliFixtureProperties::skipOldValues(InStream& in)
{
    quint32 dropped32 = 0;
    quint8 count = 0;
    in >> dropped32 >> count;
    if (in.version <= 165)
        return;
    for (quint8 i = 0; i < count; ++i) {
        quint8 dropped8 = 0;
        in >> dropped32 >> dropped8;
        Archive::StreamDetail::checkElement(in);
    }
}

bool DaliFixtureProperties::operator==(const DaliFixtureProperties& other) const
{
    return minimumLevel == other.minimumLevel && maximumLevel == other.maximumLevel &&
           powerOnLevel == other.powerOnLevel && failureLevel == other.failureLevel &&
           fadeTime == other.fadeTime && fadeRate == other.fadeRate &&
           prolongTime == other.prolongTime && useProlongTime == other.useProlongTime &&
           minimumColourTemperature == other.minimumColourTemperature &&
           maximumColourTemperature == other.maximumColourTemperature;
}
