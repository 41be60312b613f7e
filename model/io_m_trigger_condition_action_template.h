// One trigger, condition or action kind that an IO module offers: its name (unique within the
// module's list of that kind), other names, icon, properties and the kind byte (0 trigger,
// 1 condition, 2 action, 255 unset). Value semantics; held in the module's configuration.
#pragma once

#include "model/io_m_property_template.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

class IoMTriggerConditionActionTemplate
{
public:
    static constexpr int staticTypeCode() { return 279; }
    static constexpr std::uint8_t noKind = 255;
    enum Type : std::uint8_t { Trigger = 0, Condition = 1, Action = 2 };

    // Name, icon, the properties as a vector of blocks 278, the other names (from version 127)
    // and the kind byte (from 540; the configuration sets it for older streams).
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const IoMTriggerConditionActionTemplate& other) const;
    bool operator!=(const IoMTriggerConditionActionTemplate& other) const
    {
        return !(*this == other);
    }

    QString name;
    QStringList aka;
    QString icon;
    std::vector<IoMPropertyTemplate> properties;
    std::uint8_t kind = noKind;
};
