#include "zelkor_core/default_length_strategy.h"

namespace Zelkor {

bool DefaultLengthStrategy::setUnit(LengthUnit unit)
{
    if (unit == m_unit)
        return false;
    m_unit = unit;
    emit unitChanged();
    return true;
}

int DefaultLengthStrategy::decimals() const
{
    return unitDecimals(m_unit);
}

QString DefaultLengthStrategy::unitSuffix() const
{
    return Zelkor::unitSuffix(m_unit);
}

} // namespace Zelkor
