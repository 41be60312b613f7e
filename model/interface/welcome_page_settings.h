// The two zones of a touch station's welcome page. Stored inside block 554 as zone A's and zone
// B's blocks 555. Also carried in a QVariant by the page configuration.
#pragma once

#include "model/interface/welcome_page_zone_settings.h"

#include <QMetaType>

class InStream;
class OutStream;

namespace Touch {

class WelcomePageSettings
{
public:
    static constexpr int staticTypeCode() { return 554; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const WelcomePageSettings& other) const
    {
        return zoneA == other.zoneA && zoneB == other.zoneB;
    }
    bool operator!=(const WelcomePageSettings& other) const { return !(*this == other); }

    WelcomePageZoneSettings zoneA;
    WelcomePageZoneSettings zoneB;
};

} // namespace Touch

Q_DECLARE_METATYPE(Touch::WelcomePageSettings)
