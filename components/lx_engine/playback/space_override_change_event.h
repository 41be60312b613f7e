// SpaceOverrideChangeEvent: posted by the space engine to the application object after a tick
// in which space or group overrides were set: per override key, the values as first given with
// each channel value replaced by the latest one other than -1. Clearing posts none.
#pragma once

#include "components/lx_engine/playback/override_data.h"

#include <QEvent>

#include <cstdint>
#include <map>

namespace PlaybackAPI {

class SpaceOverrideChangeEvent : public QEvent
{
public:
    using Overrides = std::map<std::uint32_t, UserApi::OverrideData>;

    explicit SpaceOverrideChangeEvent(Overrides overrides);

    static QEvent::Type eventType();

    Overrides overrides;
};

} // namespace PlaybackAPI
