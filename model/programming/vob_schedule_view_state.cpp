#include "model/programming/vob_schedule_view_state.h"

#include "archive/model_factory_registrar.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar vobScheduleViewStateRegistrar(
    Vob::ScheduleViewState::staticTypeCode(),
    &Archive::newInstance<Vob::ScheduleViewState, Archive::ObjectBase>);

} // namespace

namespace Vob {

void ScheduleViewState::streamIn(InStream& in)
{
    LocationData location;
    Archive::readValue(in, location);
    in.throwIfFailed();
    m_location = location;
}

void ScheduleViewState::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_location);
}

ScheduleViewState* ScheduleViewState::clone() const
{
    auto* copy = new ScheduleViewState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
