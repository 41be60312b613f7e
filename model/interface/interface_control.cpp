#include "model/interface/interface_control.h"

std::uint8_t InterfaceControl::elementNumber(int) const
{
    return noElementNumber;
}

void InterfaceControl::setElementNumber(int, std::uint8_t) {}
