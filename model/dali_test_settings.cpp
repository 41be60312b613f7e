#include "model/dali_test_settings.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    daliTestSettingsRegistrar(DaliTestSettings::staticTypeCode(),
                              &Archive::newInstance<DaliTestSettings>);

} // namespace

void DaliTestSettings::setTestSchedule(int kind, const DaliTestSchedule& schedule)
{
    if (kind == 0)
        functionTestSchedule = schedule;
    else if (kind == 1)
        durationTestSchedule = schedule;
}

void DaliTestSettings::write(OutStream& out) const
{
    out << firstFlag << secondFlag;
    Archive::writeValue(out, functionTestSchedule);
    Archive::writeValue(out, durationTestSchedule);
}

void DaliTestSettings::read(InStream& in)
{
    in >> firstFlag >> secondFlag;
    Archive::readValue(in, functionTestSchedule);
    Archive::readValue(in, durationTestSchedule);
}
