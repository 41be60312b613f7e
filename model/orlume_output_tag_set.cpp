#include "model/orlume_output_tag_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <chrono>

namespace {

const Archive::ModelFactoryRegistrar
    orlumeOutputTagSetRegistrar(OrlumeOutputTagSet::staticTypeCode(),
                                &Archive::newInstance<OrlumeOutputTagSet, Archive::ObjectBase>);

} // namespace

OrlumeOutputTagSet::OrlumeOutputTagSet()
{
    setFadeTime(std::chrono::minutes(5));
    setEditableByControlPanel(false);
    setEditableByCalendar(false);
}

void OrlumeOutputTagSet::streamIn(InStream& in)
{
    TagSet::streamIn(in);
    quint8 value = 0;
    in >> value;
    Archive::StreamDetail::checkElement(in);
    m_orlumeOutput = value;
}

void OrlumeOutputTagSet::streamOut(OutStream& out) const
{
    TagSet::streamOut(out);
    out << static_cast<quint8>(m_orlumeOutput);
}

OrlumeOutputTagSet* OrlumeOutputTagSet::clone() const
{
    auto* copy = new OrlumeOutputTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
