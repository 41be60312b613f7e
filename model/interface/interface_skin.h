// A named look for one item type of the touch interface: skin property values keyed by QML
// property name, in key order, and the transition values. A skin is a value: a copy behaves as
// if each property were made anew of the same class (with flag 1). The properties are shared
// between copies until one of them changes (every changing member copies them first), so a copy
// costs a reference count; a skin holding a property whose flag is not 1 is copied at once.
//
// Stored inside a record tagged 148: the name, the item type (uint32), the property count
// (uint32), per property its value type (uint32) and a record tagged 151 with its fields, then
// the transition (tag 147).
#pragma once

#include "model/interface/skin_property.h"
#include "model/interface/skin_transition.h"

#include <QSharedDataPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>

class InterfaceSkin
{
public:
    // Read only: the properties may be shared with copies of the skin.
    using Properties = std::map<QString, std::unique_ptr<const SkinProperty>>;

    static constexpr int staticTypeCode() { return 148; }

    InterfaceSkin();
    // The name is kept as given.
    InterfaceSkin(const QString& name, std::int32_t itemType);
    InterfaceSkin(const InterfaceSkin& other);
    InterfaceSkin& operator=(const InterfaceSkin& other);
    InterfaceSkin(InterfaceSkin&& other) noexcept;
    InterfaceSkin& operator=(InterfaceSkin&& other) noexcept;
    ~InterfaceSkin();

    const QString& name() const { return m_name; }
    // Line feeds become spaces.
    void setName(const QString& name);
    std::int32_t itemType() const { return m_itemType; }
    void setItemType(std::int32_t itemType) { m_itemType = itemType; }
    const SkinTransition& transition() const { return m_transition; }
    void setTransition(const SkinTransition& transition) { m_transition = transition; }
    const Properties& properties() const;

    bool hasProperty(const QString& key) const { return properties().count(key) != 0; }
    const SkinProperty* property(const QString& key) const;
    // Files a new key; for a key held already with the same label and value type only the
    // value is taken over. The offered object is kept or destroyed; the result is the property
    // now held, null when the offer was refused (nothing changes then).
    const SkinProperty* setProperty(std::unique_ptr<SkinProperty> property);
    void removeProperty(const QString& key);
    void setValue(const QString& key, const QVariant& value);
    QVariant value(const QString& key) const;
    // 1 to 6, 0 for an absent key.
    int valueTypeOf(const QString& key) const;

    // Same name, item type, transition and property classes, keys, labels and values.
    bool operator==(const InterfaceSkin& other) const;
    bool operator!=(const InterfaceSkin& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    void read(InStream& in);

private:
    class SharedProperties;

    // The properties for changing: this skin's own, copied first while shared.
    Properties& ownProperties();

    QString m_name;
    std::int32_t m_itemType = 0;
    QSharedDataPointer<SharedProperties> m_shared;
    SkinTransition m_transition;
};
