// A tag set of a kind that older projects hold and nothing creates any more. It keeps the u32
// its archive stores after the base form and writes it back, so that a saved set reloads.
#pragma once

#include "model/tag_set.h"

#include <cstdint>

class HardwareInputTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 519; }

    HardwareInputTagSet();

    Type type() const override { return Type::HardwareInput; }

    std::uint32_t inputValue() const { return m_inputValue; }
    void setInputValue(std::uint32_t value) { m_inputValue = value; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    HardwareInputTagSet* clone() const override;

private:
    std::uint32_t m_inputValue = 0;
};

template <> inline Archive::ArrayId getArrayIdForType<HardwareInputTagSet>()
{
    return 46;
}
