#include "scheduling/lunar/astro_angle.h"

#include <cmath>

namespace Astro {

Angle Angle::fromDegrees(double degrees)
{
    Angle angle;
    angle.m_value = degrees;
    return angle;
}

Angle Angle::fromParts(std::int64_t whole, std::int64_t minutes, double seconds)
{
    Angle angle;
    angle.m_value = Parts{whole, minutes, seconds};
    return angle;
}

Angle Angle::splitDecimal(double value)
{
    // In whole microseconds of arc, so that 1.0166... h reads 1 h 1 min, not 1 h 0 min 60 s.
    const double total = std::round(std::fabs(value) * 3600.0 * 1e6) / 1e6;
    const double whole = std::floor(total / 3600.0);
    const double minutes = std::floor((total - whole * 3600.0) / 60.0);
    const double seconds = total - whole * 3600.0 - minutes * 60.0;
    const double sign = value < 0 ? -1.0 : 1.0;
    return fromParts(static_cast<std::int64_t>(sign * whole),
                     static_cast<std::int64_t>(sign * minutes), sign * seconds);
}

double Angle::partsValue() const
{
    const Parts& p = parts();
    return static_cast<double>(p.whole) + static_cast<double>(p.minutes) / 60.0 +
           p.seconds / 3600.0;
}

Angle Angle::toHoursMinutesSeconds() const
{
    return splitDecimal(degrees() / 15.0);
}

Angle Angle::toDegreesMinutesSeconds() const
{
    return splitDecimal(degrees());
}

Angle Angle::hoursToDegrees() const
{
    return fromDegrees(partsValue() * 15.0);
}

Angle Angle::partsToDegrees() const
{
    return fromDegrees(partsValue());
}

} // namespace Astro
