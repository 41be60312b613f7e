// A push button of a touch interface: one input assignment code, in element slot 1.
#pragma once

#include "model/interface/interface_control.h"

class InterfaceButton : public InterfaceControl
{
public:
    static int staticTypeCode() { return 138; }

    int typeCode() const override { return staticTypeCode(); }
    InterfaceButton* clone() const override { return new InterfaceButton(*this); }

    std::uint8_t elementNumber(int element) const override;
    void setElementNumber(int element, std::uint8_t number) override;

private:
    std::uint8_t m_number = noElementNumber;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceButton>()
{
    return 26;
}
