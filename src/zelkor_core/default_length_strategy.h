// A length strategy that keeps the unit itself and shows it with the unit's own decimals and
// suffix.
#pragma once

#include "zelkor_core/length_strategy.h"

namespace Zelkor {

class DefaultLengthStrategy : public LengthStrategy
{
    Q_OBJECT
public:
    using LengthStrategy::LengthStrategy;

    LengthUnit unit() const override { return m_unit; }
    bool setUnit(LengthUnit unit) override;
    int decimals() const override;
    QString unitSuffix() const override;

private:
    LengthUnit m_unit = LengthUnit::None;
};

} // namespace Zelkor
