// A tag set that stands for an output of a connected Orlume network; neither panels nor the
// calendar change it. Its byte (16 for a new set) is carried for the Orlume output code.
#pragma once

#include "model/tag_set.h"

#include <cstdint>

class OrlumeOutputTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 656; }

    OrlumeOutputTagSet();

    Type type() const override { return Type::OrlumeOutput; }
    bool allowsScheduleEdits() const override { return false; }

    std::uint8_t orlumeOutput() const { return m_orlumeOutput; }
    void setOrlumeOutput(std::uint8_t value) { m_orlumeOutput = value; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    OrlumeOutputTagSet* clone() const override;

private:
    std::uint8_t m_orlumeOutput = 16;
};

template <> inline Archive::ArrayId getArrayIdForType<OrlumeOutputTagSet>()
{
    return 46;
}
