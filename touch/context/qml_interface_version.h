// A touch theme's QML interface version: valid when the major is not 0. Every project data the
// runtime receives speaks version 1.1.
#pragma once

#include <cstdint>

namespace Touch {
struct ProjectData;
}

struct QmlInterfaceVersion
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;

    bool isValid() const { return major != 0; }
    bool operator==(const QmlInterfaceVersion& other) const
    {
        return major == other.major && minor == other.minor;
    }
};

QmlInterfaceVersion projectInterfaceVersion(const Touch::ProjectData& projectData);
