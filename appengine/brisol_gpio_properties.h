// The contact-closure input and output labels of the Brisol edition.
#pragma once

#include "project/gpio_properties.h"

class BrisolGpioProperties : public GpioProperties
{
public:
    QString inputLabel(int index) const override;
    QString outputLabel(int index) const override;
};
