#include "model/programming/custom_preset.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/name_tables.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    customPresetRegistrar(CustomPreset::staticTypeCode(),
                          &Archive::newInstance<CustomPreset, Archive::ObjectBase>);

} // namespace

void CustomPreset::setName(const QString& name)
{
    m_name = Archive::singleLine(name);
}

void CustomPreset::streamOut(OutStream& out) const
{
    out << m_name << m_text;
    Archive::writeValue(out, m_parameters);
}

void CustomPreset::streamIn(InStream& in)
{
    in >> m_name >> m_text;
    if (in.version <= 69) {
        QByteArray dropped;
        in >> dropped;
    }
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, m_parameters);
}

CustomPreset* CustomPreset::clone() const
{
    auto* copy = new CustomPreset(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
