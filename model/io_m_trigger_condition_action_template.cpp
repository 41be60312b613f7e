#include "model/io_m_trigger_condition_action_template.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar ioMTriggerConditionActionTemplateRegistrar(
    IoMTriggerConditionActionTemplate::staticTypeCode(),
    &Archive::newInstance<IoMTriggerConditionActionTemplate>);

constexpr quint16 firstTypeTemplateVersionWithAlternativeNames = 127;
constexpr quint16 firstTypeTemplateVersionWithKind = 540;

} // namespace

void IoMTriggerConditionActionTemplate::write(OutStream& out) const
{
    out << name << icon;
    Archive::writeValue(out, properties);
    writeIoMAlternativeNames(out, aka);
    out << quint8(kind);
}

void IoMTriggerConditionActionTemplate::read(InStream& in)
{
    *this = IoMTriggerConditionActionTemplate();
    in >> name >> icon;
    Archive::readValue(in, properties);
    if (in.version >= firstTypeTemplateVersionWithAlternativeNames)
        readIoMAlternativeNames(in, aka);
    if (in.version >= firstTypeTemplateVersionWithKind) {
        quint8 storedKind = noKind;
        in >> storedKind;
        kind = storedKind;
    }
}

bool IoMTriggerConditionActionTemplate::operator==(
    const IoMTriggerConditionActionTemplate& other) const
{
    return name == other.name && aka == other.aka && icon == other.icon &&
           properties == other.properties && kind == other.kind;
}
