// The application's length strategy: the open project's unit (one instance held by the
// application engine, another by the new-project canvas page for its preview). A project
// without a unit shows centimetres with no decimals and no suffix.
#pragma once

#include "zelkor_core/default_length_strategy.h"

class TovikLengthStrategy : public Zelkor::DefaultLengthStrategy
{
    Q_OBJECT
public:
    using DefaultLengthStrategy::DefaultLengthStrategy;

    // Centimeters while the stored unit is None; decimals and suffix follow the stored unit.
    Zelkor::LengthUnit unit() const override;
    Zelkor::LengthUnit storedUnit() const { return DefaultLengthStrategy::unit(); }
};
