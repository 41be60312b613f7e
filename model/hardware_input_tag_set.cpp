#include "model/hardware_input_tag_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <chrono>

namespace {

const Archive::ModelFactoryRegistrar
    hardwareInputTagSetRegistrar(HardwareInputTagSet::staticTypeCode(),
                                 &Archive::newInstance<HardwareInputTagSet, Archive::ObjectBase>);

} // namespace

HardwareInputTagSet::HardwareInputTagSet() {}

void HardwareInputTagSet::streamIn(InStream& in)
{
    TagSet::streamIn(in);
    quint32 value = 0;
    in >> value;
    Archive::StreamDetail::checkElement(in);
    m_inputValue = value;
}

void HardwareInputTagSet::streamOut(OutStream& out) const
{
    TagSet::streamOut(out);
    out << static_cast<quint32>(m_inputValue);
}

HardwareInputTagSet* HardwareInputTagSet::clone() const
{
    auto* copy = new HardwareInputTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
