// A skin property holding a real number, with the unit, range and step an editor offers.
// Streams unit, minimum, maximum and step after the base fields.
#pragma once

#include "model/interface/skin_property.h"

class DoubleSkinProperty : public SkinProperty
{
public:
    static constexpr int staticTypeCode() { return 153; }
    static constexpr int staticValueType() { return 2; }

    DoubleSkinProperty() = default;
    DoubleSkinProperty(const QString& key, const QString& label, const QVariant& value,
                       const QString& unit, std::int32_t flag, double minimum, double maximum,
                       double step);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    int valueType() const override { return staticValueType(); }
    void copyFrom(const SkinProperty& other) override;

    const QString& unit() const { return m_unit; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double step() const { return m_step; }

private:
    QString m_unit;
    double m_minimum = 0.0;
    double m_maximum = 99.0;
    double m_step = 1.0;
};
