// The named text properties that users attach to project objects, for the whole project: per
// object kind (the typed array id of the objects) the property names defined for that kind, and
// per property the value of each object that has one. A stored value is never empty: setting an
// empty value removes it. One object per project, object id 10 of the singleton array.
//
// The stored counts limit a project to 255 kinds, 255 properties per kind and 65535 values per
// property: an edit that would pass a limit is refused (false, nothing changed), and writing an
// object beyond them throws Archive::archive_exception instead of writing a wrong count.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <map>

class CustomProperties : public Archive::ObjectBase
{
public:
    using Values = std::map<std::uint32_t, QString>;            // object id -> value
    using KindProperties = std::map<QString, Values>;           // property name -> values
    using Properties = std::map<std::uint32_t, KindProperties>; // kind -> properties
    using NamedValues = std::map<QString, QString>;             // property name -> value

    static constexpr Archive::ObjectId singletonId = 10;
    static constexpr std::size_t maxKinds = 255;
    static constexpr std::size_t maxPropertiesPerKind = 255;
    static constexpr std::size_t maxValuesPerProperty = 65535;

    static int staticTypeCode() { return 203; }

    const Properties& properties() const { return m_properties; }

    // In name order; empty when the kind is absent.
    QStringList propertyNames(std::uint32_t kind) const;
    int propertyCount(std::uint32_t kind) const;
    // Creates the kind when absent, then the property without values when absent; whether the
    // property was created.
    bool addProperty(std::uint32_t kind, const QString& name);
    void removeProperty(std::uint32_t kind, const QString& name);
    // The new name takes over the old property's values (a property of that name loses its
    // own); nothing happens when the old property is absent or the names are equal.
    void renameProperty(std::uint32_t kind, const QString& oldName, const QString& newName);

    // The object's value, empty when the kind, the property or the value is absent.
    QString value(std::uint32_t kind, std::uint32_t objectId, const QString& name) const;
    // The value every object of the set shares (no value counts as empty); empty when they
    // differ, the set is empty or the property is absent.
    QString commonValue(std::uint32_t kind, const QString& name, const bitvector& ids) const;
    // Only on an existing property: a non-empty value is stored, an empty one erases the
    // object's value. False when the property is absent or its values are full.
    bool setValue(std::uint32_t kind, std::uint32_t objectId, const QString& name,
                  const QString& value);
    // setValue for every id of the set in ascending order; all or nothing.
    bool setValues(std::uint32_t kind, const QString& name, const bitvector& ids,
                   const QString& value);
    // Property name -> value, for every property where the object has a value.
    NamedValues valuesOf(std::uint32_t kind, std::uint32_t objectId) const;
    // As valuesOf, and erases those values (the object is deleted).
    NamedValues takeValuesOf(std::uint32_t kind, std::uint32_t objectId);
    // Puts an object's values back on an existing kind: into present properties where the
    // object has no value yet, and as new properties holding just this value. Empty values are
    // skipped. False (nothing changed) when a limit would be passed.
    bool restoreValues(std::uint32_t kind, std::uint32_t objectId, const NamedValues& values);
    // toId gets fromId's value of every property where it has none yet. False (nothing
    // changed) when a property's values are full.
    bool copyValues(std::uint32_t kind, std::uint32_t fromId, std::uint32_t toId);

    bool operator==(const CustomProperties& other) const
    {
        return m_properties == other.m_properties;
    }
    bool operator!=(const CustomProperties& other) const { return !(*this == other); }

    // Archives up to version 22 count values in one byte. A repeated kind, property or object
    // merges into the one read before; a stream that merges past a limit is refused.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    CustomProperties* clone() const override;

private:
    const Values* findValues(std::uint32_t kind, const QString& name) const;
    Values* findValues(std::uint32_t kind, const QString& name);

    Properties m_properties;
};

template <> inline Archive::ArrayId getArrayIdForType<CustomProperties>()
{
    return 0;
}
