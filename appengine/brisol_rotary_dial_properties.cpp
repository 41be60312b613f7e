#include "appengine/brisol_rotary_dial_properties.h"

QString BrisolRotaryDialProperties::runPositionLabel() const
{
    return QStringLiteral("Run");
}

int BrisolRotaryDialProperties::programPositionCount() const
{
    return 4;
}

QString BrisolRotaryDialProperties::programPositionLabel(int index) const
{
    return QStringLiteral("PG") + QString::number(index + 1);
}
