// The user command layer: the playback commands shared by the controller scripts, the web
// interface, touch screens, the simple Ethernet API, the mobile application and the remote site.
// Each command makes one call to the playback engine's flat interface and writes one log line,
// begun with the caller's prefix, saying what was asked for (category "Controller API", level
// "Normal" unless noted). Ids are the objects' ids, which the engine also uses as indexes; event
// times are engine times in hundredths of a second, fades and delays hundredths of a second with
// 2147483647 meaning the target's default time, rates, fractions and levels 16.16 fixed point.
//
// The commands run on the caller's thread and hold no lock of their own. Overrides are in
// user_api_overrides.h.
#pragma once

#include "script/lua/user_api_caller.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace UserApi {

void startScene(std::int32_t sceneId, std::uint64_t eventTime, Caller caller);
void releaseScene(std::int32_t sceneId, std::int32_t fade, std::uint64_t eventTime, Caller caller);
void toggleScene(std::int32_t sceneId, std::int32_t fade, std::uint64_t eventTime, Caller caller);

void startTimeline(std::int32_t timelineId, std::uint64_t eventTime, Caller caller);
// Logged in category "IO".
void releaseTimeline(std::int32_t timelineId, std::int32_t fade, std::uint64_t eventTime,
                     Caller caller);
void toggleTimeline(std::int32_t timelineId, std::int32_t fade, std::uint64_t eventTime,
                    Caller caller);
void pauseTimeline(std::int32_t timelineId, std::uint64_t eventTime, Caller caller);
void resumeTimeline(std::int32_t timelineId, std::uint64_t eventTime, Caller caller);
// Rate and position fraction logged as whole percent, truncated (level "Verbose").
void setTimelineRate(std::int32_t timelineId, std::int32_t rate, std::uint64_t eventTime,
                     Caller caller);
void setTimelinePositionFraction(std::int32_t timelineId, std::int32_t position,
                                 std::uint64_t eventTime, Caller caller);
// Position in hundredths of a second, logged in milliseconds (level "Verbose").
void setTimelinePosition(std::int32_t timelineId, std::int32_t position, std::uint64_t eventTime,
                         Caller caller);
// Moves to the earliest flag of that name (exact); nothing for a missing timeline; a missing
// flag is logged (level "Verbose").
void setTimelinePositionToFlag(std::int32_t timelineId, const QByteArray& flagName,
                               std::uint64_t eventTime, Caller caller);
void setTimelineRealtimeSource(std::int32_t timelineId, bool realtime, Caller caller);
// Only codes 100 to 111 (timecode buses 1 to 12); any other code does nothing and logs nothing.
void setTimelineTimecodeSource(std::int32_t timelineId, std::uint8_t source, std::int32_t parameter,
                               Caller caller);
// Only codes 200 to 203 (audio inputs 1 to 4); the channel and the two parameters are passed on.
void setTimelineAudioSource(std::int32_t timelineId, std::uint8_t source, std::uint16_t channel,
                            std::uint16_t parameter, std::uint8_t parameter2, Caller caller);
void pauseAllTimelines(std::uint64_t eventTime, Caller caller);
void resumeAllTimelines(std::uint64_t eventTime, Caller caller);
// Group -1 (any negative): every timeline and scene of the choice; else those in (or, outside,
// not in) the playback group with that index.
void releaseAll(std::uint64_t eventTime, std::int32_t fade, bool timelines, bool scenes,
                std::int32_t playbackGroup, bool outsideGroup, Caller caller);

void setOutputEnabled(std::uint16_t outputKind, bool disable, Caller caller);
// Level logged as whole percent, rounded (level "Verbose").
void setIntensityMaster(std::uint32_t key, std::uint64_t eventTime, std::int32_t level,
                        std::int32_t fade, std::int32_t delay, Caller caller);
void clearAllOverrides(std::int32_t fade, Caller caller);

// "time" and "date" are read-only; false for them and for a slot that does not exist. A set is
// logged at level "Extended". The flags are passed on and have no effect.
bool setTextSlot(const QByteArray& name, const QByteArray& text, Caller caller, int flags = 0);
// The slot's current text (UTF-8); none and error "Invalid text slot" when there is no such slot.
std::optional<QByteArray> getTextSlot(const QByteArray& name, QByteArray& error);

// Codes 100 to 111 (timecode buses) and 200 to 203 (audio inputs); no value means enable.
bool setTimecodeBusEnabled(int bus, std::optional<bool> enable, Caller caller);

void startSpaceScene(std::int32_t sceneId, std::uint64_t eventTime, Caller caller);
void setSpaceOff(std::int32_t spaceId, std::uint64_t eventTime, Caller caller);
void activateTag(std::int32_t tagId, std::uint64_t eventTime, Caller caller);

// A playback group chosen by name: a leading "!" selects everything outside it.
struct PlaybackGroupChoice
{
    // -1: no group.
    std::int32_t index = -1;
    bool outside = false;
    bool ok = true;
};
// Null or empty: no group. A name that names no playback group is logged and not ok; the
// caller abandons its command.
PlaybackGroupChoice parsePlaybackGroupName(const char* name, Caller caller);

} // namespace UserApi
