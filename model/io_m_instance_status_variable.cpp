#include "model/io_m_instance_status_variable.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    ioMInstanceStatusVariableRegistrar(IoMInstanceStatusVariable::staticTypeCode(),
                                       &Archive::newInstance<IoMInstanceStatusVariable>);

} // namespace

void IoMInstanceStatusVariable::write(OutStream& out) const
{
    out << m_key << m_label << qint8(m_type);
}

void IoMInstanceStatusVariable::read(InStream& in)
{
    qint8 type = 0;
    in >> m_key >> m_label >> type;
    m_type = std::uint8_t(type);
}
