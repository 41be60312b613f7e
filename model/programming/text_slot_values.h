// The current value of every text slot of the project, by slot name. Scripts and triggers change
// the values at run time and text effects show them in place of the slot names of their text.
// A singleton of typed array 0 (fixed id 11).
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <map>

class TextSlotValues : public Archive::ObjectBase
{
public:
    using Values = std::map<QString, QString>;
    static constexpr Archive::ObjectId fixedId = 11;

    static int staticTypeCode() { return 207; }

    // Empty when the slot has no value.
    QString slotValue(const QString& name) const;
    // A non-empty value inserts or replaces the entry; an empty value removes it.
    void setSlotValue(const QString& name, const QString& value);
    const Values& values() const { return m_values; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TextSlotValues* clone() const override;

private:
    Values m_values;
};

template <> inline Archive::ArrayId getArrayIdForType<TextSlotValues>()
{
    return 0;
}
