// An angle of the lunar calculations, held either as decimal degrees or as sexagesimal parts
// (whole degrees or hours, minutes, seconds). Reading the alternative an angle does not hold
// throws std::bad_variant_access. Negative angles carry the minus sign on every part.
#pragma once

#include <cstdint>
#include <variant>

namespace Astro {

class Angle
{
public:
    struct Parts
    {
        std::int64_t whole = 0; // degrees or hours
        std::int64_t minutes = 0;
        double seconds = 0.0;
    };

    Angle() = default;
    static Angle fromDegrees(double degrees);
    static Angle fromParts(std::int64_t whole, std::int64_t minutes, double seconds);

    bool isDecimal() const { return std::holds_alternative<double>(m_value); }
    double degrees() const { return std::get<double>(m_value); }
    const Parts& parts() const { return std::get<Parts>(m_value); }

    // A decimal angle as hours, minutes and seconds (degrees / 15).
    Angle toHoursMinutesSeconds() const;
    // A decimal angle as degrees, minutes and seconds.
    Angle toDegreesMinutesSeconds() const;
    // Sexagesimal hours back to decimal degrees (hours x 15).
    Angle hoursToDegrees() const;
    // Sexagesimal degrees back to decimal degrees.
    Angle partsToDegrees() const;

private:
    static Angle splitDecimal(double value);
    double partsValue() const;

    std::variant<double, Parts> m_value{0.0};
};

} // namespace Astro
