#include "model/timecode_bus_settings.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    timecodeBusSettingsRegistrar(TimecodeBusSettings::staticTypeCode(),
                                 &Archive::newInstance<TimecodeBusSettings>);

} // namespace

void TimecodeBusSettings::write(OutStream& out) const
{
    out << isUsed << static_cast<quint16>(freewheelFrames) << static_cast<quint16>(jumpFrames);
}

void TimecodeBusSettings::read(InStream& in)
{
    bool used = false;
    quint16 freewheel = 0;
    quint16 jump = 0;
    in >> used >> freewheel >> jump;
    Archive::StreamDetail::checkElement(in);
    isUsed = used;
    freewheelFrames = freewheel;
    jumpFrames = jump;
}
