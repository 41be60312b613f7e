#include "appengine/veloran_rotary_dial_properties.h"

QString VeloranRotaryDialProperties::runPositionLabel() const
{
    return QStringLiteral("RUN");
}

int VeloranRotaryDialProperties::programPositionCount() const
{
    return 4;
}

QString VeloranRotaryDialProperties::programPositionLabel(int index) const
{
    return QStringLiteral("PG") + QString::number(index + 1);
}
