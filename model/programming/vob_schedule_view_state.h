// The schedule view's state in the second project model: one site location, stored in block 378.
#pragma once

#include "scheduling/location_data.h"

#include "archive/object_base.h"

namespace Vob {

class ScheduleViewState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 379; }

    const LocationData& location() const { return m_location; }
    void setLocation(const LocationData& location) { m_location = location; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ScheduleViewState* clone() const override;

private:
    LocationData m_location;
};

} // namespace Vob
