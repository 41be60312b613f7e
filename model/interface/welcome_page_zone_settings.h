// What one zone of a touch station's welcome page shows: nothing, a text (with or without the
// time), an image (the value is its file path) or a panel of scenes or tags. Stored inside block
// 555 as the u8 mode and the QVariant value.
#pragma once

#include "model/interface/touch_types.h"

#include <QVariant>

class InStream;
class OutStream;

namespace Touch {

class WelcomePageZoneSettings
{
public:
    static constexpr int staticTypeCode() { return 555; }

    WelcomePageZoneSettings() = default;
    WelcomePageZoneSettings(WelcomePageZoneMode mode, const QVariant& value)
        : mode(mode), value(value)
    {
    }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const WelcomePageZoneSettings& other) const
    {
        return mode == other.mode && value == other.value;
    }
    bool operator!=(const WelcomePageZoneSettings& other) const { return !(*this == other); }

    WelcomePageZoneMode mode = WelcomePageZoneMode::Nothing;
    QVariant value;
};

} // namespace Touch
