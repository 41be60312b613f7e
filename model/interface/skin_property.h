// One typed value of a touch interface skin, bound to the name of a QML property of a control,
// with a translated label for editors. Six classes give the value kinds; their value-type codes
// 1 (int) to 6 (image) are stored in skins. A property has no object id: it is streamed only
// inside the record that holds it, as key, label and value, followed by the fields of its class.
// `flag` is given at construction and never streamed or copied; a property read back has flag 1.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

class InStream;
class OutStream;

class SkinProperty
{
public:
    static constexpr int staticTypeCode() { return 151; }

    SkinProperty() = default;
    SkinProperty(const QString& key, const QString& label, const QVariant& value,
                 std::int32_t flag);
    virtual ~SkinProperty() = default;

    // A new default property of the value type (1 to 6): empty key and label, no value, flag 1;
    // null for any other code.
    static std::unique_ptr<SkinProperty> create(int valueType);

    virtual void streamIn(InStream& in);
    virtual void streamOut(OutStream& out) const;
    virtual int typeCode() const = 0;
    virtual int valueType() const = 0;
    // Takes key, label and value of the other property; the number classes also take their own
    // fields from a property of the same class. The flag stays.
    virtual void copyFrom(const SkinProperty& other);

    const QString& key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    const QString& label() const { return m_label; }
    void setLabel(const QString& label) { m_label = label; }
    const QVariant& value() const { return m_value; }
    void setValue(const QVariant& value) { m_value = value; }
    std::int32_t flag() const { return m_flag; }

protected:
    SkinProperty(const SkinProperty&) = default;
    SkinProperty& operator=(const SkinProperty&) = default;

private:
    QString m_key;
    QString m_label;
    QVariant m_value;
    std::int32_t m_flag = 1;
};

// The four value kinds that carry nothing beyond the base fields.
template <int Code, int ValueType> class PlainSkinProperty : public SkinProperty
{
public:
    static constexpr int staticTypeCode() { return Code; }
    static constexpr int staticValueType() { return ValueType; }

    PlainSkinProperty() = default;
    PlainSkinProperty(const QString& key, const QString& label, const QVariant& value,
                      std::int32_t flag)
        : SkinProperty(key, label, value, flag)
    {
    }

    int typeCode() const override { return Code; }
    int valueType() const override { return ValueType; }
};
