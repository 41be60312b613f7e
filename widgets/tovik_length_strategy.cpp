#include "widgets/tovik_length_strategy.h"

Zelkor::LengthUnit TovikLengthStrategy::unit() const
{
    const Zelkor::LengthUnit stored = storedUnit();
    return stored == Zelkor::LengthUnit::None ? Zelkor::LengthUnit::Centimeters : stored;
}
