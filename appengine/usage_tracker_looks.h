// What the element-look operations and the activation rebuild share: the played object of a
// look (its source kind and id) and the record edits that both make.
#pragma once

#include "appengine/usage_records.h"

#include <cstdint>

class FixOrGroupKey;
class TimelineEl;

namespace LookUsage {

// Source kinds of the element maps of TimelineUsage.
constexpr std::uint32_t staticSceneSource = 6;
constexpr std::uint32_t mediaClipSource = 7;
constexpr std::uint32_t customPresetSource = 10;
constexpr std::uint32_t textFontSource = 11;
constexpr std::uint32_t daliSceneSource = 13;
constexpr std::uint32_t dmxRecordingSource = 55;
constexpr std::uint32_t noLink = 0xFFFFFFFFu;

struct LookSource
{
    LookSource() = default;
    LookSource(std::uint32_t sourceKind, std::uint32_t sourceId) : kind(sourceKind), id(sourceId) {}
    bool exists() const { return kind != noSource && id != noSource; }
    bool operator==(const LookSource& other) const { return kind == other.kind && id == other.id; }
    bool operator!=(const LookSource& other) const { return !(*this == other); }

    static constexpr std::uint32_t noSource = 0xFFFFFFFFu;
    std::uint32_t kind = noSource;
    std::uint32_t id = noSource;
};

// The played object of a look by its type; none for a null look, other types and a dynamic
// text without font.
LookSource sourceOf(const TimelineEl* look);
// The element map of a source kind; any other kind is an internal error.
TimelineElementMap& sourceElementMap(TimelineUsage& record, std::uint32_t sourceKind);
void addSourceElement(TimelineElementMap& map, std::uint32_t sourceId, std::uint32_t timelineId,
                      std::uint32_t elementIndex);
// One more target of the key's kind for the clip under the key's 16-bit id (kinds 10, 13, 14,
// 15 and 19; others are left alone).
void addMediaClipTarget(TimelineUsage& record, std::uint32_t clipId, const FixOrGroupKey& key);
// The element under the key, and one more use of a group key's group in the timeline.
void addTargetElement(TimelineUsage& record, const FixOrGroupKey& key, std::uint32_t timelineId,
                      std::uint32_t elementIndex);
bool isMediaClipFlagTarget(std::uint8_t kind);
// Looks whose audio-output targets (kind 19) count GUI feature 32: media clips and live video,
// the look types that play sound. A static scene or colour look aimed at an audio output plays
// none.
bool playsSound(std::int32_t lookType);

} // namespace LookUsage
