// A skin property holding an integer, with the unit and range an editor offers and a second
// text. Streams unit, minimum, maximum and the text after the base fields.
#pragma once

#include "model/interface/skin_property.h"

class IntSkinProperty : public SkinProperty
{
public:
    static constexpr int staticTypeCode() { return 152; }
    static constexpr int staticValueType() { return 1; }

    IntSkinProperty() = default;
    IntSkinProperty(const QString& key, const QString& label, const QVariant& value,
                    const QString& unit, std::int32_t minimum, std::int32_t maximum,
                    const QString& auxText, std::int32_t flag);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    int valueType() const override { return staticValueType(); }
    void copyFrom(const SkinProperty& other) override;

    const QString& unit() const { return m_unit; }
    std::int32_t minimum() const { return m_minimum; }
    std::int32_t maximum() const { return m_maximum; }
    const QString& auxText() const { return m_auxText; }

private:
    QString m_unit;
    std::int32_t m_minimum = 0;
    std::int32_t m_maximum = 99;
    QString m_auxText;
};
