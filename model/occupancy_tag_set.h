// A tag set that follows whether a place is occupied. It returns to its default tag after
// 15 minutes, and by default warns by blinking before it does.
#pragma once

#include "model/tag_set.h"

class OccupancyTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 501; }

    OccupancyTagSet();

    Type type() const override { return Type::Occupancy; }

    bool isBlinkWarningOn() const { return m_blinkWarning; }
    void setBlinkWarningOn(bool on) { m_blinkWarning = on; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    OccupancyTagSet* clone() const override;

private:
    bool m_blinkWarning = true;
};

template <> inline Archive::ArrayId getArrayIdForType<OccupancyTagSet>()
{
    return 46;
}
