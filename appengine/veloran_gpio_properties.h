// The contact-closure input and output labels of the maker's own edition.
#pragma once

#include "project/gpio_properties.h"

class VeloranGpioProperties : public GpioProperties
{
public:
    QString inputLabel(int index) const override;
    QString outputLabel(int index) const override;
};
