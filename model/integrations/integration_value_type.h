// The declared type of an interaction endpoint's values. Unknown is what the property registry
// answers for a property it does not know; Any is accepted as a transform input by the
// transform choice only.
#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

enum class IntegrationValueType : std::int32_t {
    Unknown = 0,
    Any = 1,
    OnOff = 2,
    Number = 3,
    Level = 4,
    Tag = 5,
    Scene = 6
};

Q_DECLARE_METATYPE(IntegrationValueType)

// The user name of a value type ("Unknown", "Any", "On/Off", ...), translated in the context
// "Integration"; empty for any other value.
QString integrationValueTypeName(IntegrationValueType type);
