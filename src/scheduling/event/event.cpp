#include "scheduling/event/event.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    eventRegistrar(Scheduling::Event::staticTypeCode(),
                   &Archive::newInstance<Scheduling::Event, Archive::ObjectBase>);

} // namespace

namespace Scheduling {

void Event::streamIn(InStream& in)
{
    readSeries(in);
    quint32 targetId = 0;
    in >> targetId;
    Archive::StreamDetail::checkElement(in);
    m_targetId = targetId;
}

void Event::streamOut(OutStream& out) const
{
    writeSeries(out);
    out << static_cast<quint32>(m_targetId);
}

Event* Event::clone() const
{
    auto* copy = new Event(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Scheduling
