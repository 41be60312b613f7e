#include "appengine/brisol_gpio_properties.h"

QString BrisolGpioProperties::inputLabel(int index) const
{
    return QStringLiteral("CCI ") + QString::number(index + 1);
}

QString BrisolGpioProperties::outputLabel(int index) const
{
    return QStringLiteral("CCO ") + QString::number(index + 1);
}
