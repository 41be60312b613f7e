// Helpers of the element-look and programming rebuild tests: target keys of any kind, element
// looks of the played types, and timelines placed in the test database.
#pragma once

#include "usage_objects.h"

#include "model/fix_or_group_key.h"
#include "model/programming/custom_params.h"
#include "model/programming/media_params.h"
#include "model/programming/recording_params.h"
#include "model/programming/text_params.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"

#include <initializer_list>

namespace UsageTest {

// A key of a kind byte with a 16-bit id in bytes 1 and 2 and an index in byte 3.
inline FixOrGroupKey targetKey(std::uint8_t kind, std::uint16_t id, std::uint8_t index = 0)
{
    return FixOrGroupKey::fromValue(std::uint64_t(kind) | (std::uint64_t(id >> 8) << 8) |
                                    (std::uint64_t(id & 0xFF) << 16) |
                                    (std::uint64_t(index) << 24));
}

inline TimelineEl lookOf(std::int32_t type, std::initializer_list<FixOrGroupKey> targets = {})
{
    TimelineEl look;
    look.setType(type);
    for (const FixOrGroupKey& key : targets)
        look.linkedRows.insert(key);
    return look;
}

inline TimelineEl staticSceneLook(std::uint32_t sceneId,
                                  std::initializer_list<FixOrGroupKey> targets = {})
{
    TimelineEl look = lookOf(ScenePresetType, targets);
    look.value.setStaticSceneId(sceneId);
    return look;
}

inline TimelineEl mediaClipLook(std::uint32_t clipId,
                                std::initializer_list<FixOrGroupKey> targets = {})
{
    TimelineEl look = lookOf(MediaPresetType, targets);
    look.value.recordAs<MediaParams>()->clip = clipId;
    return look;
}

// A dynamic text whose <name> parts name text slots; font -1 for none.
inline TimelineEl textLook(std::int32_t font, const QString& text,
                           std::initializer_list<FixOrGroupKey> targets = {})
{
    TimelineEl look = lookOf(TextPresetType, targets);
    auto* params = look.value.recordAs<TextParams>();
    params->properties.font = font;
    params->text.setText(text);
    return look;
}

// Adds the looks to a new timeline (elements one after another) under the id; answers the
// element ids in order.
inline std::vector<std::uint32_t> addTimelineWith(Archive::ObjectId id,
                                                  const std::vector<TimelineEl>& looks,
                                                  std::uint32_t number = 0)
{
    Archive::ObjectPtr<Timeline> timeline = Archive::ObjectPtr<Timeline>::create();
    timeline->setUserObjectId(UserObjectId(number, QString()));
    timeline->setLength(100000);
    std::vector<std::uint32_t> elements;
    TimelineBuilder::Operations ops;
    std::int32_t start = 0;
    for (const TimelineEl& look : looks) {
        TimelineEl el = look;
        elements.push_back(timeline->addElement(el, start, start + 100, 0, 0, Timeline::noElement,
                                                0xFFFFFFFFu, ops));
        start += 100;
    }
    addPreparedObject(timeline, id);
    return elements;
}

} // namespace UsageTest
