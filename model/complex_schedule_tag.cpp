#include "model/complex_schedule_tag.h"

#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar
    complexScheduleTagRegistrar(ComplexScheduleTag::staticTypeCode(),
                                &Archive::newInstance<ComplexScheduleTag, Archive::ObjectBase>);

} // namespace

void ComplexScheduleTag::streamIn(InStream& in)
{
    Tag::streamIn(in);
    readScheduledEvents(in);
}

void ComplexScheduleTag::streamOut(OutStream& out) const
{
    Tag::streamOut(out);
    writeScheduledEvents(out);
}

ComplexScheduleTag* ComplexScheduleTag::clone() const
{
    auto* copy = new ComplexScheduleTag(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
