#include "model/open_period.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar openPeriodRegistrar(OpenPeriod::staticTypeCode(),
                                                         &Archive::newInstance<OpenPeriod>);

} // namespace

void OpenPeriod::write(OutStream& out) const
{
    out << static_cast<quint8>(startDay) << startTime << static_cast<quint8>(endDay) << endTime
        << static_cast<quint32>(id);
}

void OpenPeriod::read(InStream& in)
{
    quint8 storedStartDay = 0, storedEndDay = 0;
    QTime storedStart, storedEnd;
    quint32 storedId = noEvent;
    in >> storedStartDay >> storedStart >> storedEndDay >> storedEnd >> storedId;
    Archive::StreamDetail::checkElement(in);
    startDay = storedStartDay;
    startTime = storedStart;
    endDay = storedEndDay;
    endTime = storedEnd;
    id = storedId;
}
