// A control on a page of a touch interface configuration (typed array 26). This holds what the
// usage tracker reads of every control: its name and the input assignment code that each of its
// element slots carries (255 for none). The touch interface adds the rest of the control.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>

class InterfaceControl : public Archive::ObjectBase
{
public:
    static constexpr std::uint8_t noElementNumber = 255;

    static int staticTypeCode() { return 137; }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // The assignment code of element slot `element` (1 to 3); 255 when the control has none
    // there.
    virtual std::uint8_t elementNumber(int element) const;
    // Stores a code in a slot the control has; other slots are left alone.
    virtual void setElementNumber(int element, std::uint8_t number);

private:
    QString m_name;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceControl>()
{
    return 26;
}
