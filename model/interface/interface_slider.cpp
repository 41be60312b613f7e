#include "model/interface/interface_slider.h"

std::uint8_t InterfaceSlider::elementNumber(int element) const
{
    return element == 2 || element == 3 ? m_numbers[std::size_t(element - 2)] : noElementNumber;
}

void InterfaceSlider::setElementNumber(int element, std::uint8_t number)
{
    if (element == 2 || element == 3)
        m_numbers[std::size_t(element - 2)] = number;
}
