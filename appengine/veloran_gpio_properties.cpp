#include "appengine/veloran_gpio_properties.h"

QString VeloranGpioProperties::inputLabel(int index) const
{
    return QStringLiteral("Input ") + QString::number(index + 1);
}

QString VeloranGpioProperties::outputLabel(int index) const
{
    return QStringLiteral("Output ") + QString::number(index + 1);
}
