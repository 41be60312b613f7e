#include "model/legacy_dali_component.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    legacyDaliComponentRegistrar(LegacyDaliComponent::staticTypeCode(),
                                 &Archive::newInstance<LegacyDaliComponent>);

} // namespace

void LegacyDaliComponent::write(OutStream& out) const
{
    out << static_cast<quint8>(value) << flag;
}

void LegacyDaliComponent::read(InStream& in)
{
    quint8 storedValue = 0;
    bool storedFlag = false;
    in >> storedValue >> storedFlag;
    Archive::StreamDetail::checkElement(in);
    value = storedValue;
    flag = storedFlag;
}
