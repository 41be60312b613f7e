// A discovered RDM device's personality as the personality cell edits it: the current one, how
// many the device has and their descriptions. Registered as "RdmPersonality".
#pragma once

#include <QMetaType>
#include <QStringList>

#include <cstdint>

struct RdmPersonality
{
    std::uint8_t current = 0;
    std::uint8_t count = 0;
    QStringList descriptions;
};

Q_DECLARE_METATYPE(RdmPersonality)
