#include "model/interface/interface_button.h"

std::uint8_t InterfaceButton::elementNumber(int element) const
{
    return element == 1 ? m_number : noElementNumber;
}

void InterfaceButton::setElementNumber(int element, std::uint8_t number)
{
    if (element == 1)
        m_number = number;
}
