// A small touch station's models as the project loader fills them, with a recording comms
// channel:
//   spaces  1 Building (scene recall) > 2 Hall (scene recall), 3 Office (none) > 4 Meeting
//           (intensity override); 5 Store (none) under 1
//   groups  10 Wash (user 2, colour override) and 11 Spots (user 1, none) in Hall,
//           12 Desk (user 1, intensity override) in Meeting
//   scenes  in Hall: 21 "Bright" 3, 20 "Off" 0, 22 "Warm" 1; in Office: 23 "Off" 0
//   tag sets 3 Seasons (Summer 30, Winter 31), 8 Days (Workday 80)
#pragma once

#include "touch/models/sends_recording_comms.h"

#include "touch/base/active_tag_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
#include "touch/base/project_data.h"
#include "touch/models/group_object_model.h"
#include "touch/models/scene_object_model.h"
#include "touch/models/space_object_model.h"
#include "touch/models/tag_object_model.h"
#include "touch/models/tag_set_object_model.h"

#include <memory>

struct StationModels
{
    using T = Touch::PageTemplateType;

    static Touch::SpaceEntry space(int userNumber, const char* name,
                                   std::set<Touch::SpaceId> children = {})
    {
        Touch::SpaceEntry entry;
        entry.userNumber = userNumber;
        entry.sortOrder = userNumber;
        entry.name = name;
        entry.childSpaces = std::move(children);
        return entry;
    }
    static Touch::PageTemplateEntries templates(std::initializer_list<T> types)
    {
        Touch::PageTemplateEntries entries;
        for (T type : types)
            entries.push_back(PageTemplateEntry(type, Touch::PageTemplateOptionFlags()));
        return entries;
    }
    static Touch::TagSetEntry tagSet(Touch::TagSetId id, const char* name, int number,
                                     std::vector<Touch::TagEntry> tags)
    {
        Touch::TagSetEntry entry;
        entry.id = id;
        entry.name = name;
        entry.userNumber = number;
        entry.manualOverrideAllowed = true;
        entry.tags = std::move(tags);
        return entry;
    }

    StationModels()
    {
        spaces.setCommsInterface(comms);
        groups.setCommsInterface(comms);
        activeTags->setCommsInterface(comms);
        spaces.addSpace(1, space(1, "Building", {2, 3, 5}), Touch::noId,
                        templates({T::SceneRecall}));
        spaces.addSpace(2, space(2, "Hall"), 1, templates({T::SceneRecall}));
        spaces.addSpace(3, space(3, "Office", {4}), 1, {});
        spaces.addSpace(4, space(4, "Meeting"), 3, templates({T::IntensityOverride}));
        spaces.addSpace(5, space(5, "Store"), 1, {});
        groups.addGroup(10, {2, "Wash", 0xFF0000}, 2, templates({T::ColourOverride}));
        groups.addGroup(11, {1, "Spots", 0x00FF00}, 2, {});
        groups.addGroup(12, {3, "Desk", 0x0000FF}, 4, templates({T::IntensityOverride}));
        scenes.addScene(21, {3, "Bright"}, 2);
        scenes.addScene(20, {0, "Off"}, 2);
        scenes.addScene(22, {1, "Warm"}, 2);
        scenes.addScene(23, {0, "Off"}, 3);
        connect();
        const std::vector<Touch::TagSetEntry> sets = {
            tagSet(3, "Seasons", 1, {{30, "Summer", 2}, {31, "Winter", 1}}),
            tagSet(8, "Days", 0, {{80, "Workday", 0}})};
        tagSets.reset(sets);
        for (const auto& set : sets) {
            activeTags->addTagSet(set.id);
            for (const auto& tag : set.tags) {
                parents->setParent(set.id, tag.id);
                tags.addTag(tag);
            }
        }
    }

    // Scene recalls reach the comms channel as the touch project loader wires them.
    void connect()
    {
        QObject::connect(&scenes, &Touch::SceneObjectModel::sceneActivated, &scenes,
                         [this](Touch::SceneId id) { comms->activateScene(id); });
    }

    std::shared_ptr<SendsRecordingComms> comms = std::make_shared<SendsRecordingComms>();
    std::shared_ptr<Touch::ParentTagSetLookup> parents =
        std::make_shared<Touch::ParentTagSetLookup>();
    std::shared_ptr<Touch::ActiveTagLookup> activeTags =
        std::make_shared<Touch::ActiveTagLookup>(parents);
    Touch::SpaceObjectModel spaces;
    Touch::GroupObjectModel groups;
    Touch::SceneObjectModel scenes;
    Touch::TagObjectModel tags{parents, activeTags};
    Touch::TagSetObjectModel tagSets{activeTags};
};
