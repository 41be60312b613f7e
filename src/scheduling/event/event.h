// A scheduled event of a project: an archive object with a series of occurrences (extent,
// recurrence pattern and end, exceptions and modifications) and the id of the object the event
// acts on.
#pragma once

#include "scheduling/event/event_series.h"

#include "archive/object_base.h"

#include <cstdint>

namespace Scheduling {

class Event : public Archive::ObjectBase, public EventSeries
{
public:
    static int staticTypeCode() { return 354; }

    std::uint32_t targetId() const { return m_targetId; }
    void setTargetId(std::uint32_t targetId) { m_targetId = targetId; }

    // The series, then the target id; older archives by their version.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Event* clone() const override;

private:
    std::uint32_t m_targetId = Archive::INVALID_OBJECT;
};

} // namespace Scheduling
