#include "model/dali_project_properties.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar daliProjectPropertiesRegistrar(
    DaliProjectProperties::staticTypeCode(),
    &Archive::newInstance<DaliProjectProperties, Archive::ObjectBase>);

} // namespace

void DaliProjectProperties::streamIn(InStream& in)
{
    Archive::readValue(in, m_testSettings);
}

void DaliProjectProperties::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_testSettings);
}

DaliProjectProperties* DaliProjectProperties::clone() const
{
    auto* copy = new DaliProjectProperties(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
