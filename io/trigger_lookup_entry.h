// One trigger in the trigger manager's lookup: its id, user number and display name (its name,
// or "Trigger <number>" when it has none).
#pragma once

#include <QString>

#include <cstdint>

struct TriggerLookupEntry
{
    std::uint32_t id = 0;
    std::int32_t number = 0;
    QString name;
};
