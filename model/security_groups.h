// The permission groups of a controller's user account, as the user database keeps them.
// Registered as "SecurityGroups".
#pragma once

#include <QFlags>
#include <QMetaType>

#include <cstdint>

enum class SecurityGroup : std::uint32_t { Status = 1, Control = 2, Admin = 4 };
Q_DECLARE_FLAGS(SecurityGroups, SecurityGroup)
Q_DECLARE_OPERATORS_FOR_FLAGS(SecurityGroups)
Q_DECLARE_METATYPE(SecurityGroups)
