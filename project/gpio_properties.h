// The labels of a controller's contact-closure inputs and outputs in one edition. An edition
// may have none (FlavourDefinition::gpioProperties is then null).
#pragma once

#include <QString>

class GpioProperties
{
public:
    virtual ~GpioProperties();

    // The labels of input and output `index`, counted from 0 (shown counted from 1).
    virtual QString inputLabel(int index) const = 0;
    virtual QString outputLabel(int index) const = 0;
};
