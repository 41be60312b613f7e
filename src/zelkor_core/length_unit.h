// Units in which lengths are shown; the model keeps millimetres.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace Zelkor {

enum class LengthUnit : std::uint16_t {
    None = 0,
    Millimeters = 1,
    Centimeters = 2,
    Meters = 3,
    Feet = 4,
    Inches = 5,
};

// Empty for an empty length or a value that is no unit.
std::optional<double> toMillimetres(LengthUnit unit, std::optional<double> length);
std::optional<double> fromMillimetres(LengthUnit unit, std::optional<double> length);

// The translated display name; a null string for a value that is no unit.
QString unitName(LengthUnit unit);
// "mm", "cm", "m", "ft" or the double prime; a null string for None and for no unit.
QString unitSuffix(LengthUnit unit);
// Decimals to show; 0 for None, Millimeters and values that are no unit.
int unitDecimals(LengthUnit unit);

// A unit held in a value: a `LengthUnit` itself or a number 0 to 5; None for anything else.
LengthUnit lengthUnitFromVariant(const QVariant& value);

} // namespace Zelkor

Q_DECLARE_METATYPE(Zelkor::LengthUnit)
