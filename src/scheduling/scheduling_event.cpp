#include "scheduling/scheduling_event.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    schedulingEventRegistrar(Tovik::SchedulingEvent::staticTypeCode(),
                             &Archive::newInstance<Tovik::SchedulingEvent, Archive::ObjectBase>);

constexpr quint16 lastEventVersionWithoutTargetType = 377;

} // namespace

namespace Tovik {

void SchedulingEvent::streamIn(InStream& in)
{
    Scheduling::Event::streamIn(in);
    quint32 targetType = tagTarget;
    if (in.version > lastEventVersionWithoutTargetType) {
        in >> targetType;
        Archive::StreamDetail::checkElement(in);
    }
    m_targetType = targetType;
}

void SchedulingEvent::streamOut(OutStream& out) const
{
    Scheduling::Event::streamOut(out);
    out << static_cast<quint32>(m_targetType);
}

SchedulingEvent* SchedulingEvent::clone() const
{
    auto* copy = new SchedulingEvent(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Tovik
