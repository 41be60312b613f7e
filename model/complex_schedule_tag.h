// The open tag of an opening-times set: active during the set's open periods, with one
// scheduled event per period.
#pragma once

#include "model/complex_auto_scheduled_object.h"
#include "model/tag.h"

class ComplexScheduleTag : public Tag, public ComplexAutoScheduledObject
{
public:
    static int staticTypeCode() { return 515; }

    // After the tag part: the event id list.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ComplexScheduleTag* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<ComplexScheduleTag>()
{
    return 47;
}
