#include "model/occupancy_tag_set.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <chrono>

namespace {

const Archive::ModelFactoryRegistrar
    occupancyTagSetRegistrar(OccupancyTagSet::staticTypeCode(),
                             &Archive::newInstance<OccupancyTagSet, Archive::ObjectBase>);

} // namespace

OccupancyTagSet::OccupancyTagSet()
{
    setTimeout(std::chrono::minutes(15));
    setFadeTime(std::chrono::seconds(2));
    setEditableByCalendar(false);
}

void OccupancyTagSet::streamIn(InStream& in)
{
    TagSet::streamIn(in);
    bool blinkWarning = true;
    in >> blinkWarning;
    Archive::StreamDetail::checkElement(in);
    m_blinkWarning = blinkWarning;
}

void OccupancyTagSet::streamOut(OutStream& out) const
{
    TagSet::streamOut(out);
    out << m_blinkWarning;
}

OccupancyTagSet* OccupancyTagSet::clone() const
{
    auto* copy = new OccupancyTagSet(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
