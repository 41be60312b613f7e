// A slider of a touch interface: two input assignment codes, in element slots 2 and 3.
#pragma once

#include "model/interface/interface_control.h"

#include <array>

class InterfaceSlider : public InterfaceControl
{
public:
    static int staticTypeCode() { return 139; }

    int typeCode() const override { return staticTypeCode(); }
    InterfaceSlider* clone() const override { return new InterfaceSlider(*this); }

    std::uint8_t elementNumber(int element) const override;
    void setElementNumber(int element, std::uint8_t number) override;

private:
    std::array<std::uint8_t, 2> m_numbers{{noElementNumber, noElementNumber}};
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceSlider>()
{
    return 26;
}
