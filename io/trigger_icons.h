// The icon file names of trigger, condition and action types ("trigger_startup.svg"), for the
// lists and editors that show triggers. Bare file names: where the artwork lives is the caller's
// matter. IO-module types, reserved types and numbers outside the types give an empty name.
// Each table is made on first use (thread-safe) and shared; lookups copy no characters.
#pragma once

#include <QString>

#include <cstdint>

QString triggerTypeIcon(std::int32_t type);
QString conditionTypeIcon(std::int32_t type);
QString actionTypeIcon(std::int32_t type);
