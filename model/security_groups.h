// The permission groups of a controller's user account, as the user database keeps them.
// Registered as "SecurityGroups".
#pragma once

#include <QFlags>
#include <QMetaType>
#include <QString>

#include <cstdint>

enum class SecurityGroup : std::uint32_t { Status = 1, Control = 2, Admin = 4 };
Q_DECLARE_FLAGS(SecurityGroups, SecurityGroup)
Q_DECLARE_OPERATORS_FOR_FLAGS(SecurityGroups)
Q_DECLARE_METATYPE(SecurityGroups)

// The names of the set groups in the order "Admin", "Status", "Control", joined with ", ";
// "No permissions" when none of the three is set (bits without a name are not shown).
// Translated in the context QObject.
QString permissionsText(SecurityGroups groups);
