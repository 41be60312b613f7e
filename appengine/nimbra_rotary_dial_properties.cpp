#include "appengine/nimbra_rotary_dial_properties.h"

QString NimbraRotaryDialProperties::runPositionLabel() const
{
    return QStringLiteral("RUN");
}

int NimbraRotaryDialProperties::programPositionCount() const
{
    return 4;
}

QString NimbraRotaryDialProperties::programPositionLabel(int index) const
{
    return QStringLiteral("PROG ") + QString::number(index + 1);
}
