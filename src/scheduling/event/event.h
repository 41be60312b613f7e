// A scheduled event of a project: the archive object that names the object the event acts on.
// The series of occurrences (extent, pattern, end, exceptions and modifications) joins it with
// the scheduling model.
#pragma once

#include "archive/object_base.h"

#include <cstdint>

namespace Scheduling {

class Event : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 354; }

    std::uint32_t targetId() const { return m_targetId; }
    void setTargetId(std::uint32_t targetId) { m_targetId = targetId; }

    // The target id.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Event* clone() const override;

private:
    std::uint32_t m_targetId = Archive::INVALID_OBJECT;
};

} // namespace Scheduling
